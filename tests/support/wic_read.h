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
        // 32-bit BGRA: the format every WIC converter reaches (Wine's has no indexed to 24-bit).
        step(WICConvertBitmapSource(GUID_WICPixelFormat32bppBGRA, frame, &converted), "convert");
    if (ok) {
        const bool indexed = IsEqualGUID(format, GUID_WICPixelFormat1bppIndexed) ||
                             IsEqualGUID(format, GUID_WICPixelFormat2bppIndexed) ||
                             IsEqualGUID(format, GUID_WICPixelFormat4bppIndexed) ||
                             IsEqualGUID(format, GUID_WICPixelFormat8bppIndexed);
        picture.format = indexed ? "palette" : "other";
        const UINT stride = picture.width * 4;
        std::vector<BYTE> bgra(static_cast<size_t>(stride) * picture.height);
        if (step(
                converted->CopyPixels(nullptr, stride, static_cast<UINT>(bgra.size()), bgra.data()),
                "pixels")) {
            picture.bgr.resize(static_cast<size_t>(picture.width) * picture.height * 3);
            for (size_t i = 0, pixels = bgra.size() / 4; i < pixels; ++i) {
                picture.bgr[3 * i] = bgra[4 * i];
                picture.bgr[3 * i + 1] = bgra[4 * i + 1];
                picture.bgr[3 * i + 2] = bgra[4 * i + 2];
            }
        }
    }
    if (converted) converted->Release();
    if (frame) frame->Release();
    if (decoder) decoder->Release();
    if (factory) factory->Release();
    if (!picture.error.empty()) picture.bgr.clear();
    return picture;
}

}  // namespace vorik::testing
