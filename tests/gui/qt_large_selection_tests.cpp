// The Qt field's edits over a large selection. QLineEdit keeps one history entry for each
// character an edit removes, so the field takes an edit over more than 65,536 selected
// characters past that history: it cannot be undone, and the history starts afresh after it.
// Up to the bound the edit is QLineEdit's own and is undone as any other.
#include "GuiTest.h"
#include "Tesmira_Unit.h"

#include <QClipboard>

namespace {

enum class Edit { Cut, Delete, BackSpace, Typing, Paste };

}  // namespace

Q_DECLARE_METATYPE(Edit)

class QtLargeSelectionTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> form;
    QLineEdit* field = nullptr;
    int changes = 0;

private slots:
    // A result field, which no handler of the form rewrites; its OnChange counts the changes.
    void init()
    {
        form = showForm<TForm1>();
        form->EditX1->Bind(TControl::Event::Change, [this](TObject*) { ++changes; });
        field = lineEdit(form->EditX1);
        field->setFocus(Qt::MouseFocusReason);
        QCoreApplication::processEvents();
    }
    void cleanup() { form.reset(); }

    void anEditOverTheSelection_data()
    {
        QTest::addColumn<Edit>("edit");
        QTest::addColumn<int>("selected");
        const std::pair<const char*, Edit> edits[] = {{"Cut", Edit::Cut}, {"Delete", Edit::Delete},
            {"BackSpace", Edit::BackSpace}, {"typing", Edit::Typing}, {"paste", Edit::Paste}};
        for (const auto& [name, edit] : edits) {
            for (const int selected : {65'536, 65'537})
                QTest::addRow("%s over %d", name, selected) << edit << selected;
        }
    }
    void anEditOverTheSelection()
    {
        QFETCH(Edit, edit);
        QFETCH(int, selected);
        const bool large = selected > 65'536;

        QString inner;
        for (int i = 0; i < selected; ++i)
            inner += QChar(u'a' + i % 26);
        const QString before = "12" + inner + "34";
        form->EditX1->SetText(before.toStdString());
        field->setSelection(2, selected);
        QApplication::clipboard()->setText("kept");
        changes = 0;

        QString inserted;
        QString clipboard = "kept";
        switch (edit) {
        case Edit::Cut:
            clipboard = inner;
            QTest::keyClick(field, Qt::Key_X, Qt::ControlModifier);
            break;
        case Edit::Delete:
            QTest::keyClick(field, Qt::Key_Delete);
            break;
        case Edit::BackSpace:
            QTest::keyClick(field, Qt::Key_Backspace);
            break;
        case Edit::Typing:
            inserted = "7";
            QTest::keyClick(field, Qt::Key_7);
            break;
        case Edit::Paste:
            inserted = "5.5";
            clipboard = inserted + "\n6";
            QApplication::clipboard()->setText(clipboard);
            QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
            break;
        }
        QCOMPARE(changes, 1);
        QCOMPARE(QApplication::clipboard()->text(), clipboard);
        const QString after = "12" + inserted + "34";
        QCOMPARE(field->text(), after);
        QCOMPARE(field->cursorPosition(), 2 + inserted.size());

        // A small edit after it is a step of its own, and undone.
        field->end(false);
        QTest::keyClick(field, Qt::Key_9);
        QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(field->text(), after);

        QCOMPARE(field->isUndoAvailable(), !large);
        QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(field->text(), large ? after : before);
    }

    // Shortcuts that only read or select, over a selection on either side of the bound.
    void aShortcutOverTheSelectionChangesNothing_data()
    {
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<int>("selected");
        for (const int selected : {65'536, 65'537}) {
            QTest::addRow("Copy over %d", selected) << Qt::Key_C << selected;
            QTest::addRow("Select all over %d", selected) << Qt::Key_A << selected;
        }
    }
    void aShortcutOverTheSelectionChangesNothing()
    {
        QFETCH(Qt::Key, key);
        QFETCH(int, selected);
        const QString selection(selected, QChar(u'8'));
        const QString text = "12" + selection + "34";
        form->EditX1->SetText(text.toStdString());
        field->setSelection(2, selected);
        QApplication::clipboard()->setText("kept");
        changes = 0;
        QTest::keyClick(field, key, Qt::ControlModifier);
        QCOMPARE(field->text(), text);
        QCOMPARE(changes, 0);
        QCOMPARE(QApplication::clipboard()->text(), key == Qt::Key_C ? selection : QString("kept"));
        QCOMPARE(field->selectedText().size(), key == Qt::Key_A ? text.size() : selected);
    }
};

TAPPLICATION_TEST_MAIN(QtLargeSelectionTest)

#include "qt_large_selection_tests.moc"
