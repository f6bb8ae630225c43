#include "transg32/wic_writer.h"

#include <objidl.h>
#include <wincodec.h>

#include "transg32/com.h"

namespace vorik::transg32 {
namespace {

// Sets the quality on a JPEG frame's options; other encoders take the defaults.
HRESULT InitializeFrame(IWICBitmapFrameEncode* frame, IPropertyBag2* options, ImageKind kind,
                        float jpegQuality) {
    if (kind == ImageKind::Jpeg && options) {
        PROPBAG2 option{};
        option.pstrName = const_cast<LPOLESTR>(L"ImageQuality");
        VARIANT value{};  // VT_EMPTY, as VariantInit leaves it
        value.vt = VT_R4;
        value.fltVal = jpegQuality;
        const HRESULT hr = options->Write(1, &option, &value);
        if (FAILED(hr)) return hr;
    }
    return frame->Initialize(options);
}

// Hands the rows to the frame, converted when the encoder asked for another pixel format.
HRESULT WriteRows(IWICImagingFactory* factory, IWICBitmapFrameEncode* frame,
                  const DcPixels& pixels) {
    WICPixelFormatGUID format = GUID_WICPixelFormat24bppBGR;
    HRESULT hr = frame->SetPixelFormat(&format);
    if (FAILED(hr)) return hr;
    BYTE* bits = const_cast<BYTE*>(pixels.bits);  // WIC's signatures lack const; nothing writes
    if (IsEqualGUID(format, GUID_WICPixelFormat24bppBGR)) {
        return frame->WritePixels(static_cast<UINT>(pixels.height), pixels.layout.stride,
                                  pixels.layout.bytes, bits);
    }
    ComPtr<IWICBitmap> bitmap;
    hr = factory->CreateBitmapFromMemory(
        static_cast<UINT>(pixels.width), static_cast<UINT>(pixels.height),
        GUID_WICPixelFormat24bppBGR, pixels.layout.stride, pixels.layout.bytes, bits, bitmap.Put());
    if (FAILED(hr)) return hr;
    ComPtr<IWICBitmapSource> converted;
    hr = WICConvertBitmapSource(format, bitmap.Get(), converted.Put());
    if (FAILED(hr)) return hr;
    return frame->WriteSource(converted.Get(), nullptr);
}

// Copies what the stream holds into file (the memory block behind it may be larger).
HRESULT CopyOut(IStream* stream, std::vector<uint8_t>& file) {
    STATSTG stat{};
    HRESULT hr = stream->Stat(&stat, STATFLAG_NONAME);
    if (FAILED(hr)) return hr;
    if (stat.cbSize.QuadPart > UINT32_MAX) return E_OUTOFMEMORY;
    HGLOBAL memory = nullptr;
    hr = GetHGlobalFromStream(stream, &memory);
    if (FAILED(hr)) return hr;
    const void* bytes = GlobalLock(memory);
    if (!bytes) return E_FAIL;
    const auto* first = static_cast<const uint8_t*>(bytes);
    file.assign(first, first + stat.cbSize.QuadPart);
    GlobalUnlock(memory);
    return S_OK;
}

}  // namespace

SaveStatus EncodeImage(const DcPixels& pixels, ImageKind kind, float jpegQuality,
                       std::vector<uint8_t>& file) {
    ComPtr<IWICImagingFactory> factory;
    // The first factory: present on every system that has WIC at all.
    if (FAILED(CoCreateInstance(CLSID_WICImagingFactory1, nullptr, CLSCTX_INPROC_SERVER,
                                IID_PPV_ARGS(factory.Put())))) {
        return SaveStatus::Com;
    }
    ComPtr<IStream> stream;
    if (FAILED(CreateStreamOnHGlobal(nullptr, TRUE, stream.Put()))) return SaveStatus::Encode;

    const GUID& container =
        kind == ImageKind::Jpeg ? GUID_ContainerFormatJpeg : GUID_ContainerFormatPng;
    ComPtr<IWICBitmapEncoder> encoder;
    ComPtr<IWICBitmapFrameEncode> frame;
    ComPtr<IPropertyBag2> options;
    const bool encoded =
        SUCCEEDED(factory->CreateEncoder(container, nullptr, encoder.Put())) &&
        SUCCEEDED(encoder->Initialize(stream.Get(), WICBitmapEncoderNoCache)) &&
        SUCCEEDED(encoder->CreateNewFrame(frame.Put(), options.Put())) &&
        SUCCEEDED(InitializeFrame(frame.Get(), options.Get(), kind, jpegQuality)) &&
        SUCCEEDED(
            frame->SetSize(static_cast<UINT>(pixels.width), static_cast<UINT>(pixels.height))) &&
        SUCCEEDED(WriteRows(factory.Get(), frame.Get(), pixels)) && SUCCEEDED(frame->Commit()) &&
        SUCCEEDED(encoder->Commit());
    if (!encoded) return SaveStatus::Encode;
    return SUCCEEDED(CopyOut(stream.Get(), file)) ? SaveStatus::Saved : SaveStatus::Encode;
}

}  // namespace vorik::transg32
