#include <windows.h>

#include <algorithm>

#include "transg32/png_parallel.h"
#include "win/handle.h"
#include "win/system_edge.h"

namespace vorik::transg32 {
namespace {

struct Call {
    void (*body)(void*);
    void* context;
    HANDLE returned;  // a semaphore: one count for each helper that has returned
};

void CALLBACK Helper(PTP_CALLBACK_INSTANCE instance, void* parameter) noexcept {
    Call& call = *static_cast<Call*>(parameter);
    // The bodies report their own failures; should one throw all the same, its return is still
    // counted below, so the caller's wait ends.
    AtSystemEdge([&] { call.body(call.context); }, [] {});
    // Counted only once the callback has left this DLL, so the DLL may be unloaded after.
    ReleaseSemaphoreWhenCallbackReturns(instance, call.returned, 1);
}

}  // namespace

void RunOnThreads(size_t threads, void (*body)(void* context), void* context) {
    threads = std::min<size_t>(threads, GetActiveProcessorCount(ALL_PROCESSOR_GROUPS));
    Call call{body, context, nullptr};
    KernelHandle returned;
    size_t helpers = 0;
    if (threads > 1) {
        returned = KernelHandle(CreateSemaphoreW(nullptr, 0, static_cast<LONG>(threads), nullptr));
        call.returned = returned.Get();
        while (call.returned && helpers + 1 < threads &&
               TrySubmitThreadpoolCallback(Helper, &call, nullptr)) {
            ++helpers;
        }
    }
    body(context);
    for (size_t i = 0; i < helpers; ++i)
        WaitForSingleObject(call.returned, INFINITE);
}

}  // namespace vorik::transg32
