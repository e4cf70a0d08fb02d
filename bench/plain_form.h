// A form's window built directly with plain Qt Widgets from the table that the form generator
// writes from its .ui file, for comparing start-up: the same controls as the program's window,
// with none of the framework in between.
#pragma once

#include "FormDescription.h"
#include "WindowText.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTranslator>
#include <QWidget>

#include <vector>

// Builds a window and its controls from a form description, shows it and runs Qt's event loop
// until the application quits. RunPlainForm walks the control table once, finds each parent among
// the widgets already made, and uses PlainFont and SameFont to set a font only where it differs
// from the parent's. The caption and the control texts go through PlainText.
inline QString PlainText(std::string_view text) { return QString::fromStdU16String(window_text::ToUtf16(text)); }

inline QFont PlainFont(const FontDescription& font)
{
    QFont f(QString::fromUtf8(font.family.data(), static_cast<qsizetype>(font.family.size())));
    // Qt wants a positive pixel size, so heights in the table have to be negative: -11 gives 11
    // pixels.
    f.setPixelSize(-font.height);
    f.setBold(font.bold);
    return f;
}

inline bool SameFont(const FontDescription& a, const FontDescription& b)
{
    return a.family == b.family && a.height == b.height && a.bold == b.bold;
}

inline int RunPlainForm(int argc, char* argv[], const FormDescription& form)
{
    QApplication app(argc, argv);
    QTranslator translator;
    // If the Czech catalogue does not load, Qt's own texts stay untranslated and the window still
    // opens.
    if (translator.load("qtbase_cs", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&translator);
    QFont::insertSubstitutions("MS Sans Serif", {"Liberation Sans"});
    QWidget window;
    window.setWindowTitle(PlainText(form.caption));
    window.setFont(PlainFont(form.font));
    window.setGeometry(form.bounds.left, form.bounds.top, form.bounds.width, form.bounds.height);
    // widgets[i] belongs to form.controls[i], so a parent has to stand before its children in the
    // table. The vector owns nothing: Qt destroys the widgets with their parents, in the end with
    // window.
    std::vector<QWidget*> widgets;
    QWidget* first = nullptr;
    for (const ControlDescription& c : form.controls) {
        QWidget* parent = c.parent < 0 ? &window : widgets[static_cast<std::size_t>(c.parent)];
        const FontDescription& parentFont
            = c.parent < 0 ? form.font : form.controls[static_cast<std::size_t>(c.parent)].font;
        QWidget* w = nullptr;
        switch (c.kind) {
        case ControlClass::Edit: {
            auto* edit = new QLineEdit(PlainText(c.text), parent);
            QObject::connect(edit, &QLineEdit::textChanged, [] {});
            w = edit;
            break;
        }
        case ControlClass::Button: {
            auto* button = new QPushButton(PlainText(c.text), parent);
            QObject::connect(button, &QPushButton::clicked, [] {});
            w = button;
            break;
        }
        case ControlClass::Panel: {
            auto* panel = new QFrame(parent);
            panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
            w = panel;
            break;
        }
        case ControlClass::StaticText:
        case ControlClass::Label:
            w = new QLabel(PlainText(c.text), parent);
            break;
        }
        w->setGeometry(c.bounds.left, c.bounds.top, c.bounds.width, c.bounds.height);
        // Qt hands a parent's font down to its children, so an equal font needs no call.
        if (!SameFont(c.font, parentFont))
            w->setFont(PlainFont(c.font));
        // The palette entry alone would not paint a child's background; autoFillBackground does.
        if (c.color) {
            QPalette palette = w->palette();
            palette.setColor(QPalette::Window, QColor::fromRgb(*c.color));
            w->setPalette(palette);
            w->setAutoFillBackground(true);
        }
        if (c.kind == ControlClass::StaticText)
            w->adjustSize();  // a static text sizes itself to its caption
        // If several controls have tab order 0, the last in the table gets the focus.
        if (c.tabOrder == 0)
            first = w;
        widgets.push_back(w);
    }
    window.show();
    if (first != nullptr)
        first->setFocus();
    return app.exec();
}
