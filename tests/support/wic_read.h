// Decodes an image file with Windows' own decoders (WIC) into plain BGR rows, for the checks that
// a file holds exactly the pixels it was made from. COM must be initialised on the calling thread.
#pragma once

#include <windows.h>
#include <wincodec.h>

#include <string>
#include <vector>

namespace vorik::testing {

struct WicPicture {
    UINT width = 0;
    UINT height = 0;
    std::vector<BYTE> bgr;  // width x height x 3, top row first, no padding
    std::string error;      // empty when decoded
    std::string format;     // the frame's own pixel format: "palette" or "other"
};

inline WicPicture ReadWithWic(const wchar_t* path) {
    WicPicture picture;
    IWICImagingFactory* factory = nullptr;
    IWICBitmapDecoder* decoder = nullptr;
    IWICBitmapFrameDecode* frame = nullptr;
    IWICBitmapSource* converted = nullptr;
    const auto step = [&picture](HRESULT hr, const char* what) {
        if (FAILED(hr) && picture.error.empty()) {
            char text[64];
            wsprintfA(text, " %08lx", static_cast<unsigned long>(hr));
            picture.error = std::string(what) + text;
        }
        return SUCCEEDED(hr);
    };
    WICPixelFormatGUID format{};
    const bool ok =
        step(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                              IID_PPV_ARGS(&factory)),
             "factory") &&
        step(factory->CreateDecoderFromFilename(path, nullptr, GENERIC_READ,
                                                WICDecodeMetadataCacheOnDemand, &decoder),
             "decoder") &&
        step(decoder->GetFrame(0, &frame), "frame") &&
        step(frame->GetSize(&picture.width, &picture.height), "size") &&
        step(frame->GetPixelFormat(&format), "format") &&
        step(WICConvertBitmapSource(GUID_WICPixelFormat24bppBGR, frame, &converted), "convert");
    if (ok) {
        const bool indexed = IsEqualGUID(format, GUID_WICPixelFormat1bppIndexed) ||
                             IsEqualGUID(format, GUID_WICPixelFormat2bppIndexed) ||
                             IsEqualGUID(format, GUID_WICPixelFormat4bppIndexed) ||
                             IsEqualGUID(format, GUID_WICPixelFormat8bppIndexed);
        picture.format = indexed ? "palette" : "other";
        const UINT stride = picture.width * 3;
        picture.bgr.resize(static_cast<size_t>(stride) * picture.height);
        step(converted->CopyPixels(nullptr, stride, static_cast<UINT>(picture.bgr.size()),
                                   picture.bgr.data()),
             "pixels");
    }
    if (converted) converted->Release();
    if (frame) frame->Release();
    if (decoder) decoder->Release();
    if (factory) factory->Release();
    if (!picture.error.empty()) picture.bgr.clear();
    return picture;
}

}  // namespace vorik::testing
