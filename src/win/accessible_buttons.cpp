#include "win/accessible_buttons.h"

#include <oleacc.h>

#include <new>
#include <utility>

#include "win/modal.h"
#include "win/system_edge.h"

namespace vorik {
namespace {

// What a push button's default action is called on a Japanese system.
constexpr wchar_t kPressAction[] = L"押す";

HRESULT PutString(const std::wstring& text, BSTR* out) {
    *out = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    return *out ? S_OK : E_OUTOFMEMORY;
}

void PutChild(VARIANT* out, long id) {
    out->vt = VT_I4;
    out->lVal = id;
}

}  // namespace

// Children are simple elements with ids 1 to N; CHILDID_SELF is the picture itself, for which
// the system's standard object answers what is not ours to say (parent, focus, its place).
// Nothing here throws across the interface: each method catches what the source's strings and
// vectors may throw and answers E_OUTOFMEMORY.
class ButtonsAccessible final : public IAccessible {
  public:
    ButtonsAccessible(HWND hwnd, AccessibleButtonsSource* source) : hwnd_(hwnd), source_(source) {
        void* standard = nullptr;
        if (SUCCEEDED(CreateStdAccessibleObject(hwnd, OBJID_CLIENT, kIidAccessible, &standard)))
            standard_ = static_cast<IAccessible*>(standard);
    }
    ButtonsAccessible(const ButtonsAccessible&) = delete;
    ButtonsAccessible& operator=(const ButtonsAccessible&) = delete;

    bool Serves(HWND hwnd) const noexcept { return hwnd_ == hwnd && source_; }

    void Disconnect() noexcept {
        hwnd_ = nullptr;
        source_ = nullptr;
        if (standard_) std::exchange(standard_, nullptr)->Release();
    }

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) noexcept override {
        if (!out) return E_POINTER;
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch) ||
            IsEqualIID(iid, kIidAccessible)) {
            *out = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() noexcept override { return InterlockedIncrement(&refs_); }
    ULONG STDMETHODCALLTYPE Release() noexcept override {
        const LONG left = InterlockedDecrement(&refs_);
        if (left == 0) {
            Disconnect();
            delete this;
        }
        return static_cast<ULONG>(left);
    }

    // IDispatch: clients of this interface call IAccessible's methods directly.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) noexcept override {
        if (!count) return E_POINTER;
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** info) noexcept override {
        if (info) *info = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID,
                                            DISPID*) noexcept override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                     UINT*) noexcept override {
        return E_NOTIMPL;
    }

    // IAccessible
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) noexcept override {
        if (!parent) return E_POINTER;
        *parent = nullptr;
        if (!Connected()) return RPC_E_DISCONNECTED;
        return standard_ ? standard_->get_accParent(parent) : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) noexcept override {
        if (!count) return E_POINTER;
        *count = 0;
        return Guarded([&](const std::vector<AccessibleButton>& buttons) {
            *count = static_cast<long>(buttons.size());
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) noexcept override {
        if (!out) return E_POINTER;
        *out = nullptr;
        return OnChild(child, [](int index, const std::vector<AccessibleButton>&) {
            // The buttons are simple elements, not objects of their own.
            return index < 0 ? E_INVALIDARG : S_FALSE;
        });
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) noexcept override {
        if (!name) return E_POINTER;
        *name = nullptr;
        return OnChild(child, [&](int index, const std::vector<AccessibleButton>& buttons) {
            return PutString(index < 0 ? source_->GroupName() : buttons[index].name, name);
        });
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) noexcept override {
        if (!value) return E_POINTER;
        *value = nullptr;
        return OnChild(child, [](int, const auto&) { return DISP_E_MEMBERNOTFOUND; });
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* text) noexcept override {
        if (!text) return E_POINTER;
        *text = nullptr;
        return OnChild(child, [](int, const auto&) { return DISP_E_MEMBERNOTFOUND; });
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) noexcept override {
        if (!role) return E_POINTER;
        VariantInit(role);
        return OnChild(child, [&](int index, const auto&) {
            long id = ROLE_SYSTEM_PUSHBUTTON;
            if (index < 0) id = source_->Hidden() ? ROLE_SYSTEM_CLIENT : ROLE_SYSTEM_TOOLBAR;
            PutChild(role, id);
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) noexcept override {
        if (!state) return E_POINTER;
        VariantInit(state);
        return OnChild(child, [&](int index, const std::vector<AccessibleButton>& buttons) {
            long bits = IsWindowVisible(hwnd_) ? 0 : STATE_SYSTEM_INVISIBLE;
            if (index < 0) {
                // The picture's own state (focusable, focused, unavailable) is the window's.
                VARIANT standard;
                VariantInit(&standard);
                if (standard_ && SUCCEEDED(standard_->get_accState(child, &standard)) &&
                    standard.vt == VT_I4) {
                    bits |= standard.lVal;
                }
                if (source_->Hidden()) bits |= STATE_SYSTEM_INVISIBLE;
            } else if (!buttons[index].available) {
                bits |= STATE_SYSTEM_UNAVAILABLE;
            }
            PutChild(state, bits);
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) noexcept override {
        if (!help) return E_POINTER;
        *help = nullptr;
        return OnChild(child, [](int, const auto&) { return DISP_E_MEMBERNOTFOUND; });
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child,
                                               long* topic) noexcept override {
        if (!file || !topic) return E_POINTER;
        *file = nullptr;
        *topic = 0;
        return OnChild(child, [](int, const auto&) { return DISP_E_MEMBERNOTFOUND; });
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* keys) noexcept override {
        if (!keys) return E_POINTER;
        *keys = nullptr;
        return OnChild(child, [](int, const auto&) { return DISP_E_MEMBERNOTFOUND; });
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) noexcept override {
        if (!focus) return E_POINTER;
        VariantInit(focus);
        if (!Connected()) return RPC_E_DISCONNECTED;
        // The buttons never take the focus; whether the picture has it, the system knows.
        return standard_ ? standard_->get_accFocus(focus) : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) noexcept override {
        if (!selection) return E_POINTER;
        VariantInit(selection);
        return Connected() ? DISP_E_MEMBERNOTFOUND : RPC_E_DISCONNECTED;
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) noexcept override {
        if (!action) return E_POINTER;
        *action = nullptr;
        return OnChild(child, [&](int index, const auto&) {
            return index < 0 ? DISP_E_MEMBERNOTFOUND : PutString(kPressAction, action);
        });
    }
    HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) noexcept override {
        return OnChild(child, [&](int index, const auto&) {
            if (index < 0 && standard_) return standard_->accSelect(flags, child);
            return DISP_E_MEMBERNOTFOUND;
        });
    }
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height,
                                          VARIANT child) noexcept override {
        if (!left || !top || !width || !height) return E_POINTER;
        *left = *top = *width = *height = 0;
        return OnChild(child, [&](int index, const std::vector<AccessibleButton>& buttons) {
            RECT r{};
            if (index < 0) {
                if (!GetClientRect(hwnd_, &r)) return E_FAIL;
            } else {
                const PixelBounds& b = buttons[index].bounds;
                r = {b.left, b.top, b.left + b.width, b.top + b.height};
            }
            // Screen pixels from the live window: the picture's place and scale as they are now.
            MapWindowPoints(hwnd_, nullptr, reinterpret_cast<POINT*>(&r), 2);
            *left = r.left;
            *top = r.top;
            *width = r.right - r.left;
            *height = r.bottom - r.top;
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start,
                                          VARIANT* end) noexcept override {
        if (!end) return E_POINTER;
        VariantInit(end);
        return OnChild(start, [&](int index, const std::vector<AccessibleButton>& buttons) {
            const long count = static_cast<long>(buttons.size());
            long to = 0;
            if (index < 0) {
                if (direction == NAVDIR_FIRSTCHILD) {
                    to = 1;
                } else if (direction == NAVDIR_LASTCHILD) {
                    to = count;
                } else {
                    // The picture's own neighbours are windows: the system's business.
                    return standard_ ? standard_->accNavigate(direction, start, end) : S_FALSE;
                }
            } else {
                const long id = index + 1;
                switch (direction) {
                    case NAVDIR_NEXT:
                    case NAVDIR_RIGHT: to = id + 1; break;
                    case NAVDIR_PREVIOUS:
                    case NAVDIR_LEFT: to = id - 1; break;
                    case NAVDIR_UP:
                    case NAVDIR_DOWN: return S_FALSE;  // one row
                    default: return E_INVALIDARG;      // a simple element has no children
                }
            }
            if (to < 1 || to > count) return S_FALSE;
            PutChild(end, to);
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* found) noexcept override {
        if (!found) return E_POINTER;
        VariantInit(found);
        return Guarded([&](const std::vector<AccessibleButton>& buttons) {
            POINT p{x, y};
            RECT client{};
            if (!ScreenToClient(hwnd_, &p) || !GetClientRect(hwnd_, &client)) return E_FAIL;
            if (!PtInRect(&client, p)) return S_FALSE;
            long id = CHILDID_SELF;
            for (size_t k = 0; k < buttons.size(); ++k) {
                const PixelBounds& b = buttons[k].bounds;
                if (p.x >= b.left && p.x < b.left + b.width && p.y >= b.top &&
                    p.y < b.top + b.height) {
                    id = static_cast<long>(k + 1);
                }
            }
            PutChild(found, id);
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) noexcept override {
        return OnChild(child, [&](int index, const std::vector<AccessibleButton>& buttons) {
            // An unavailable button has no action to perform, as a click on it does nothing.
            if (index < 0 || !buttons[index].available) return DISP_E_MEMBERNOTFOUND;
            return PostMessageW(hwnd_, kMsgAccessiblePress, static_cast<WPARAM>(index), 0) ? S_OK
                                                                                           : E_FAIL;
        });
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) noexcept override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) noexcept override { return E_NOTIMPL; }

  private:
    ~ButtonsAccessible() = default;

    bool Connected() const noexcept { return source_ && hwnd_ && IsWindow(hwnd_); }

    // Runs `answer` with the buttons as they are now, catching what reading them may throw.
    template <typename Answer>
    HRESULT Guarded(Answer answer) noexcept {
        if (!Connected()) return RPC_E_DISCONNECTED;
        return AtSystemEdge(
            [&]() -> HRESULT {
                std::vector<AccessibleButton> buttons =
                    source_->Hidden() ? std::vector<AccessibleButton>{} : source_->Buttons();
                // While a dialog of ours is up, every press is refused.
                if (ModalUp()) {
                    for (AccessibleButton& b : buttons) b.available = false;
                }
                return answer(buttons);
            },
            [] { return HRESULT{E_OUTOFMEMORY}; });
    }

    // As Guarded, with the child id checked: the index of the button, or -1 for the picture.
    template <typename Answer>
    HRESULT OnChild(const VARIANT& child, Answer answer) noexcept {
        return Guarded([&](const std::vector<AccessibleButton>& buttons) -> HRESULT {
            if (child.vt != VT_I4) return E_INVALIDARG;
            const long id = child.lVal;
            if (id == CHILDID_SELF) return answer(-1, buttons);
            if (id < 1 || id > static_cast<long>(buttons.size())) return E_INVALIDARG;
            return answer(static_cast<int>(id - 1), buttons);
        });
    }

    LONG refs_ = 1;
    HWND hwnd_;
    AccessibleButtonsSource* source_;
    IAccessible* standard_ = nullptr;
};

LRESULT AccessibleButtonsLink::OnGetObject(HWND hwnd, WPARAM wp, LPARAM lp) {
    // lParam's low 32 bits name the object, sign-extended or not depending on the caller.
    if (!source_ || static_cast<DWORD>(lp) != static_cast<DWORD>(OBJID_CLIENT)) return 0;
    // An object made for an earlier window of this link (asked after that one's WM_DESTROY)
    // answers only that its window is gone: a new window gets one of its own.
    if (object_ && !object_->Serves(hwnd)) Disconnect();
    if (!object_) object_ = new (std::nothrow) ButtonsAccessible(hwnd, source_);
    if (!object_) return 0;
    const LRESULT answer =
        LresultFromObject(kIidAccessible, wp, static_cast<IAccessible*>(object_));
    return SUCCEEDED(static_cast<HRESULT>(answer)) ? answer : 0;
}

void AccessibleButtonsLink::OnPress(WPARAM index) {
    if (source_) source_->Press(static_cast<int>(index));
}

void AccessibleButtonsLink::Disconnect() {
    if (!object_) return;
    object_->Disconnect();
    std::exchange(object_, nullptr)->Release();
}

}  // namespace vorik
