// The system's accessibility seam: names and descriptions through oleacc's property service
// (IAccPropServices::SetHwndPropStr), their change events through NotifyWinEvent.
#include "Win32Accessibility.h"

#include "Win32Native.h"

#include <initguid.h>  // the oleacc property ids are defined here, not in a library

#include <oleacc.h>

namespace {

class SystemServices final : public Accessibility {
public:
    SystemServices()
    {
        if (FAILED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER, IID_IAccPropServices,
                reinterpret_cast<void**>(&service_))))
            service_ = nullptr;
    }
    ~SystemServices() override
    {
        if (service_ != nullptr)
            service_->Release();
    }
    SystemServices(const SystemServices&) = delete;
    SystemServices& operator=(const SystemServices&) = delete;

    void Set(HWND window, Property property, std::u8string_view text) override
    {
        if (service_ != nullptr)
            service_->SetHwndPropStr(window, OBJID_CLIENT, CHILDID_SELF,
                property == Property::Name ? PROPID_ACC_NAME : PROPID_ACC_DESCRIPTION, WideFromUtf8(text).c_str());
    }

    void Announce(HWND window, Property property) override
    {
        NotifyWinEvent(property == Property::Name ? EVENT_OBJECT_NAMECHANGE : EVENT_OBJECT_DESCRIPTIONCHANGE, window,
            OBJID_CLIENT, CHILDID_SELF);
    }

private:
    IAccPropServices* service_ = nullptr;
};

}  // namespace

std::unique_ptr<Accessibility> SystemAccessibility() { return std::make_unique<SystemServices>(); }
