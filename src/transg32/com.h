// RAII for COM: an interface owner and the per-call apartment.
#pragma once

#include <windows.h>
#include <objbase.h>

#include <utility>

namespace vorik::transg32 {

// Owns one reference to an interface; Release on scope exit.
template <class T>
class ComPtr {
  public:
    ComPtr() = default;
    ComPtr(ComPtr&& other) noexcept : ptr_(std::exchange(other.ptr_, nullptr)) {}
    ComPtr& operator=(ComPtr&& other) noexcept {
        if (this != &other) Reset(std::exchange(other.ptr_, nullptr));
        return *this;
    }
    ComPtr(const ComPtr&) = delete;
    ComPtr& operator=(const ComPtr&) = delete;
    ~ComPtr() { Reset(); }

    T* Get() const { return ptr_; }
    T* operator->() const { return ptr_; }
    explicit operator bool() const { return ptr_ != nullptr; }
    // For out parameters: drops what is held and hands out the slot.
    T** Put() {
        Reset();
        return &ptr_;
    }
    void Reset(T* ptr = nullptr) {
        if (ptr_) ptr_->Release();
        ptr_ = ptr;
    }

  private:
    T* ptr_ = nullptr;
};

// COM for the length of one call. A thread whose COM already runs in the other apartment
// kind (RPC_E_CHANGED_MODE) can still use WIC; only an initialisation made here is undone.
class ComApartment {
  public:
    ComApartment()
        : hr_(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE)) {}
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;
    ~ComApartment() {
        if (SUCCEEDED(hr_)) CoUninitialize();
    }
    bool Usable() const { return SUCCEEDED(hr_) || hr_ == RPC_E_CHANGED_MODE; }

  private:
    HRESULT hr_;
};

}  // namespace vorik::transg32
