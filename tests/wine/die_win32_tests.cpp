// Dormel's form over the Win32 backend: the fonts its controls draw with, and what screen
// readers get for the panel and the button, before and after each throw (from the recorder,
// and through the system's accessibility seam to a property service in oleacc's place).
#include "Unit1.h"
#include "Win32FormTest.h"

#include <initguid.h>  // the oleacc property ids

#include <oleacc.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace {

using Call = RecordingAccessibility::Call;
using Property = Accessibility::Property;
using DieForm = FormTest<TForm1>;

TEST_F(DieForm, EachTextHasItsDesignedFont)
{
    for (const expected::Control& control : expected::kDieControls)
        if (control.kind != expected::Kind::Panel)  // it draws no text of its own and keeps no font
            ExpectFont(Window(control.name), control, Dpi());
}

// Before the first throw the panel is named "bez hodu"; each throw names it after the face and
// describes the button with it, each announced as it changes.
TEST_F(DieForm, EachThrowNamesThePanelAfterItsFaceAndDescribesTheButton)
{
    HWND panel = Window("Panel1");
    HWND button = Window("Button1");
    EXPECT_EQ(recorder->calls,
        (std::vector<Call>{
            {panel, Property::Name, false, std::string(expected::kNoThrowName)}, {panel, Property::Name, true, {}}}));
    for (int i = 0; i < 4; ++i) {
        const std::string face(expected::kFaceNames[expected::kThrows[i] - 1]);
        SCOPED_TRACE(face);
        recorder->calls.clear();
        SendMessageW(button, BM_CLICK, 0, 0);
        Settle();
        EXPECT_EQ(recorder->calls,
            (std::vector<Call>{{panel, Property::Name, false, face}, {panel, Property::Name, true, {}},
                {button, Property::Description, false, std::string("Padla ") + face},
                {button, Property::Description, true, {}}}));
    }
}

// Assistive technology's default action on the button (its press) presses it each time, as a
// click does, however soon the next comes.
TEST_F(DieForm, TheAccessibleDefaultActionPressesEachTime)
{
    int pressed = 0;
    form->Button1->Bind(TControl::Event::Click, [&pressed](TObject*) { ++pressed; });
    IAccessible* button = nullptr;
    ASSERT_EQ(
        AccessibleObjectFromWindow(Window("Button1"), OBJID_CLIENT, IID_IAccessible, reinterpret_cast<void**>(&button)),
        S_OK);
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    const HRESULT first = button->accDoDefaultAction(self);
    if (first == E_NOTIMPL) {
        button->Release();
        GTEST_SKIP() << "the system's accessible button has no default action (wine's oleacc)";
    }
    EXPECT_EQ(first, S_OK);
    EXPECT_EQ(button->accDoDefaultAction(self), S_OK);
    button->Release();
    Settle();
    EXPECT_EQ(pressed, 2);
}

// oleacc's property service as a program's own class of it, registered in its place: keeps
// each string property set on a window's object, as the service hands them to screen readers.
class PropertyService final : public IAccPropServices, public IClassFactory {
public:
    using Key = std::tuple<HWND, DWORD, DWORD, std::wstring>;  // window, object, child, property

    static std::wstring PropertyName(const MSAAPROPID& id)
    {
        return id == PROPID_ACC_NAME ? L"name" : id == PROPID_ACC_DESCRIPTION ? L"description" : L"other";
    }

    HRESULT WINAPI QueryInterface(REFIID riid, void** object) override
    {
        if (riid == IID_IUnknown || riid == IID_IAccPropServices)
            *object = static_cast<IAccPropServices*>(this);
        else if (riid == IID_IClassFactory)
            *object = static_cast<IClassFactory*>(this);
        else {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        return S_OK;
    }
    ULONG WINAPI AddRef() override { return 2; }  // lives as long as the test
    ULONG WINAPI Release() override { return 1; }

    HRESULT WINAPI CreateInstance(IUnknown* outer, REFIID riid, void** object) override
    {
        return outer != nullptr ? CLASS_E_NOAGGREGATION : QueryInterface(riid, object);
    }
    HRESULT WINAPI LockServer(BOOL) override { return S_OK; }

    HRESULT WINAPI SetHwndPropStr(HWND hwnd, DWORD object, DWORD child, MSAAPROPID id, LPCWSTR text) override
    {
        props[{hwnd, object, child, PropertyName(id)}] = text;
        return S_OK;
    }
    HRESULT WINAPI SetHwndProp(HWND hwnd, DWORD object, DWORD child, MSAAPROPID id, VARIANT value) override
    {
        props[{hwnd, object, child, PropertyName(id)}] = value.vt == VT_BSTR ? value.bstrVal : L"(not a string)";
        return S_OK;
    }
    HRESULT WINAPI SetPropValue(const BYTE*, DWORD, MSAAPROPID, VARIANT) override { return unexpected(); }
    HRESULT WINAPI SetPropServer(const BYTE*, DWORD, const MSAAPROPID*, int, IAccPropServer*, AnnoScope) override
    {
        return unexpected();
    }
    HRESULT WINAPI ClearProps(const BYTE*, DWORD, const MSAAPROPID*, int) override { return unexpected(); }
    HRESULT WINAPI SetHwndPropServer(HWND, DWORD, DWORD, const MSAAPROPID*, int, IAccPropServer*, AnnoScope) override
    {
        return unexpected();
    }
    HRESULT WINAPI ClearHwndProps(HWND, DWORD, DWORD, const MSAAPROPID*, int) override { return unexpected(); }
    HRESULT WINAPI ComposeHwndIdentityString(HWND, DWORD, DWORD, BYTE**, DWORD*) override { return unexpected(); }
    HRESULT WINAPI DecomposeHwndIdentityString(const BYTE*, DWORD, HWND*, DWORD*, DWORD*) override
    {
        return unexpected();
    }
    HRESULT WINAPI SetHmenuProp(HMENU, DWORD, MSAAPROPID, VARIANT) override { return unexpected(); }
    HRESULT WINAPI SetHmenuPropStr(HMENU, DWORD, MSAAPROPID, LPCWSTR) override { return unexpected(); }
    HRESULT WINAPI SetHmenuPropServer(HMENU, DWORD, const MSAAPROPID*, int, IAccPropServer*, AnnoScope) override
    {
        return unexpected();
    }
    HRESULT WINAPI ClearHmenuProps(HMENU, DWORD, const MSAAPROPID*, int) override { return unexpected(); }
    HRESULT WINAPI ComposeHmenuIdentityString(HMENU, DWORD, BYTE**, DWORD*) override { return unexpected(); }
    HRESULT WINAPI DecomposeHmenuIdentityString(const BYTE*, DWORD, HMENU*, DWORD*) override { return unexpected(); }

    std::map<Key, std::wstring> props;

private:
    static HRESULT unexpected()
    {
        ADD_FAILURE() << "a call of the property service that the backend does not make";
        return E_NOTIMPL;
    }
};

// The change events, as a screen reader hooked out of context hears them.
struct Event {
    DWORD event;
    HWND window;
    LONG object;
    LONG child;
    bool operator==(const Event&) const = default;
};
void PrintTo(const Event& e, std::ostream* out)
{
    *out << (e.event == EVENT_OBJECT_NAMECHANGE         ? "name change"
            : e.event == EVENT_OBJECT_DESCRIPTIONCHANGE ? "description change"
                                                        : "other event")
         << " of " << e.window << " (" << e.object << ", " << e.child << ")";
}
std::vector<Event> heard;

void CALLBACK hear(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD, DWORD)
{
    heard.push_back({event, window, object, child});
}

// The die's form with the system's accessibility seam over the property service above.
class DieFormThroughTheSystem : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(CoRegisterClassObject(CLSID_AccPropServices, static_cast<IClassFactory*>(&service),
                      CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &cookie),
            S_OK);
        Application->Native().accessibility = SystemAccessibility();
        hook = SetWinEventHook(EVENT_OBJECT_NAMECHANGE, EVENT_OBJECT_DESCRIPTIONCHANGE, nullptr, hear,
            GetCurrentProcessId(), GetCurrentThreadId(), WINEVENT_OUTOFCONTEXT);
        ASSERT_NE(hook, nullptr);
        heard.clear();
        form = TForm::Create<TForm1>(Application->Owner());
    }
    void TearDown() override
    {
        form.reset();
        UnhookWinEvent(hook);
        Application->Native().accessibility.reset();
        CoRevokeClassObject(cookie);
    }

    HWND Window(std::string_view control) const
    {
        for (std::size_t i = 0; i < form->ControlCount(); ++i)
            if (form->ControlAt<TControl>(i).Name() == control)
                return form->ControlAt<TControl>(i).Native().window();
        ADD_FAILURE() << "no control " << control;
        return nullptr;
    }
    // The events raised so far, once the hook's messages for the expected number have come in
    // and the loop has run until nothing is pending.
    std::vector<Event> Heard(std::size_t expected)
    {
        for (int turn = 0; turn < 100 && heard.size() < expected; ++turn) {
            MSG message;
            while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
                DispatchMessageW(&message);
            if (heard.size() < expected)
                Sleep(10);
        }
        Settle();
        return std::exchange(heard, {});
    }

    PropertyService service;
    DWORD cookie = 0;
    HWINEVENTHOOK hook = nullptr;
    std::unique_ptr<TForm1> form;
};

// The panel's name and the button's description reach the service each as what it is, on the
// window's own client object, and each change is announced as a change of that property.
TEST_F(DieFormThroughTheSystem, ThePanelsNameAndTheButtonsDescriptionReachTheService)
{
    HWND panel = Window("Panel1");
    HWND button = Window("Button1");
    using Props = std::map<PropertyService::Key, std::wstring>;
    EXPECT_EQ(service.props,
        (Props{{{panel, OBJID_CLIENT, CHILDID_SELF, L"name"}, Wide(std::string(expected::kNoThrowName))}}));
    EXPECT_EQ(Heard(1), (std::vector<Event>{{EVENT_OBJECT_NAMECHANGE, panel, OBJID_CLIENT, CHILDID_SELF}}));
    std::vector<std::wstring> faces;
    for (std::string_view name : expected::kFaceNames)
        faces.push_back(Wide(std::string(name)));
    for (int throws = 0; throws < 3; ++throws) {
        SendMessageW(button, BM_CLICK, 0, 0);
        const std::wstring face = service.props[{panel, OBJID_CLIENT, CHILDID_SELF, L"name"}];
        EXPECT_NE(std::find(faces.begin(), faces.end(), face), faces.end()) << "the panel named " << face;
        EXPECT_EQ(service.props,
            (Props{{{panel, OBJID_CLIENT, CHILDID_SELF, L"name"}, face},
                {{button, OBJID_CLIENT, CHILDID_SELF, L"description"}, L"Padla " + face}}));
        EXPECT_EQ(Heard(2),
            (std::vector<Event>{{EVENT_OBJECT_NAMECHANGE, panel, OBJID_CLIENT, CHILDID_SELF},
                {EVENT_OBJECT_DESCRIPTIONCHANGE, button, OBJID_CLIENT, CHILDID_SELF}}));
    }
}

}  // namespace
