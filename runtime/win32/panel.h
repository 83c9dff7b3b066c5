#pragma once

#include <windows.h>

#include <cstdint>

#include "runtime/ui.h"
#include "runtime/win32/text_cache.h"

namespace morvane {

bool RegisterPanelClass();

// A draw panel keeps its whole content in a DIB section of its size; its child window, shown
// only for a visible panel, paints from it. Drawing happens in the bitmap whether the panel
// shows or not, so a hidden panel never reaches the screen.
class PanelImage final : public DrawPanel {
  public:
    PanelImage(const ComponentLayout& layout, HWND parent, int id);
    ~PanelImage() override;
    PanelImage(const PanelImage&) = delete;
    PanelImage& operator=(const PanelImage&) = delete;

    HWND Handle() const { return window_; }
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
    void Changed(const RECT& area) const;
    void UseFont();
    RECT DifferingArea(const PanelImage& source, const RECT& area, int x, int y) const;

    HWND window_ = nullptr;
    bool shown_;
    int width_, height_;
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ originalBitmap_ = nullptr;
    std::uint32_t* bits_ = nullptr;  // top-down rows of 0x00RRGGBB
    Colour background_;
    Colour textColour_;
    LOGFONTW font_;
    HFONT madeFont_ = nullptr;  // font_ as GDI made it, once a write needed it
    bool fontChanged_ = true;
    TextCache texts_;
};

}  // namespace morvane
