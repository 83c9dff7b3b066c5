#pragma once

#include <windows.h>

#include <cstdint>

#include "runtime/ui.h"
#include "runtime/win32/scale.h"
#include "runtime/win32/text_cache.h"

namespace morvane {

bool RegisterPanelClass();

// A draw panel keeps its whole content in a DIB section of its size in device pixels; its child
// window, shown only for a visible panel, paints from it. Drawing happens in the bitmap whether
// the panel shows or not, so a hidden panel never reaches the screen. What the program asks
// for is in layout pixels; text and fills are drawn at the device's resolution.
class PanelImage final : public DrawPanel {
  public:
    PanelImage(const ComponentLayout& layout, HWND parent, int id, const Scale& scale);
    ~PanelImage() override;
    PanelImage(const PanelImage&) = delete;
    PanelImage& operator=(const PanelImage&) = delete;

    HWND Handle() const { return window_; }
    // A window that went to a monitor of another resolution: the image is made anew at the
    // new size, showing the old one scaled until it is drawn again.
    void SetScale(const Scale& scale);
    RECT Whole() const;
    // The image's `area` onto the same place of `target`.
    void Paint(HDC target, const RECT& area) const;

    void Clear() override;
    void SetBackgroundColour(Colour colour) override;
    void SetTextColour(Colour colour) override;
    void SetFontFace(std::string_view face) override;
    void SetFontSize(int points) override;
    void SetFontBold(bool bold) override;
    void WriteText(int x, int y, std::string_view text) override;
    void CopyTo(DrawPanel& target, int x, int y) const override;
    Colour PixelAt(int x, int y) const override;

  private:
    void MakeBitmap();
    void Changed(const RECT& area) const;
    void UseFont();
    RECT DifferingArea(const PanelImage& source, const RECT& area, int x, int y) const;

    HWND window_ = nullptr;
    bool shown_;
    Rect layout_;
    Scale scale_;
    int width_, height_;  // in device pixels
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ originalBitmap_ = nullptr;
    std::uint32_t* bits_ = nullptr;  // top-down rows of 0x00RRGGBB
    Colour background_;
    Colour textColour_;
    LOGFONTW font_;             // in layout pixels
    LOGFONTW deviceFont_{};     // at the panel's scale, as GDI made it
    HFONT madeFont_ = nullptr;  // once a write needed it
    bool fontChanged_ = true;
    TextCache texts_;
};

}  // namespace morvane
