#include "runtime/win32/panel.h"

#include <algorithm>
#include <cstring>

#include "runtime/win32/application.h"
#include "runtime/win32/bitmap.h"
#include "runtime/win32/card_faces.h"
#include "runtime/win32/colour.h"
#include "runtime/win32/fonts.h"
#include "runtime/win32/tick_paint.h"
#include "runtime/windows/wide.h"

namespace morvane {
namespace {

// What GDI's GetPixel answers outside the bitmap.
constexpr Colour kInvalidColour = -1;

PanelImage* PanelOf(HWND window) {
    return reinterpret_cast<PanelImage*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

LRESULT CALLBACK PanelProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_ERASEBKGND:
            return 1;  // the image covers the whole panel
        case WM_PAINT: {
            PAINTSTRUCT paint;
            const HDC dc = BeginPaint(window, &paint);
            if (const PanelImage* panel = PanelOf(window)) {
                panel->Paint(dc, paint.rcPaint);
            }
            EndPaint(window, &paint);
            return 0;
        }
        case WM_PRINTCLIENT:
            if (const PanelImage* panel = PanelOf(window)) {
                panel->Paint(reinterpret_cast<HDC>(wParam), panel->Whole());
            }
            return 0;
        case WM_RBUTTONUP: {
            // The window decides what a right click means, wherever on it the click lands.
            POINT point{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
            const HWND parent = GetParent(window);
            MapWindowPoints(window, parent, &point, 1);
            return SendMessageW(parent, message, wParam, MAKELPARAM(point.x, point.y));
        }
        default:
            return DefWindowProcW(window, message, wParam, lParam);
    }
}

}  // namespace

bool RegisterPanelClass() {
    WNDCLASSEXW panel{};
    panel.cbSize = sizeof panel;
    panel.lpfnWndProc = PanelProcedure;
    panel.hInstance = Instance();
    panel.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    panel.lpszClassName = kPanelClass;
    return RegisterClassExW(&panel) != 0;
}

PanelImage::PanelImage(const ComponentLayout& layout, HWND parent, int id, const Scale& scale)
    : shown_(layout.visible),
      layout_(layout.rect),
      scale_(scale),
      width_(scale.ToDevice(layout.rect.width)),
      height_(scale.ToDevice(layout.rect.height)),
      background_(layout.background),
      textColour_(layout.textColour),
      font_(layout.font ? LogFontFromRecord(*layout.font) : DefaultGuiLogFont()) {
    dc_ = CreateCompatibleDC(nullptr);
    MakeBitmap();
    originalBitmap_ = SelectObject(dc_, bitmap_);
    PrepareTextDc(dc_);
    Clear();
    const RECT place = scale.ToDevice(layout.rect);
    window_ =
        CreateWindowExW(0, kPanelClass, L"", WS_CHILD | (layout.visible ? WS_VISIBLE : 0),
                        place.left, place.top, width_, height_, parent,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), Instance(), nullptr);
    SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

// A panel whose bitmap the system could not make has nothing to draw on: it is empty.
void PanelImage::MakeBitmap() {
    void* bits = nullptr;
    bitmap_ = CreateTopDownBitmap(dc_, width_, height_, &bits);
    bits_ = static_cast<std::uint32_t*>(bits);
    if (!bitmap_) {
        width_ = height_ = 0;
    }
}

void PanelImage::SetScale(const Scale& scale) {
    if (scale == scale_) {
        return;
    }
    const int oldWidth = width_;
    const int oldHeight = height_;
    const HBITMAP oldBitmap = bitmap_;
    const HDC oldDc = CreateCompatibleDC(nullptr);
    scale_ = scale;
    width_ = scale.ToDevice(layout_.width);
    height_ = scale.ToDevice(layout_.height);
    SelectObject(dc_, originalBitmap_);
    MakeBitmap();
    SelectObject(dc_, bitmap_);
    // Until the program draws again, what it drew shows at the new size.
    const HGDIOBJ previous = SelectObject(oldDc, oldBitmap);
    SetStretchBltMode(dc_, HALFTONE);
    SetBrushOrgEx(dc_, 0, 0, nullptr);
    StretchBlt(dc_, 0, 0, width_, height_, oldDc, 0, 0, oldWidth, oldHeight, SRCCOPY);
    SelectObject(oldDc, previous);
    DeleteDC(oldDc);
    DeleteObject(oldBitmap);
    fontChanged_ = true;
    // What was kept of texts was drawn for the old size.
    texts_ = TextCache();
    const RECT place = scale.ToDevice(layout_);
    SetWindowPos(window_, nullptr, place.left, place.top, width_, height_,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    Changed(Whole());
}

PanelImage::~PanelImage() {
    if (window_) {
        SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    }
    SelectObject(dc_, originalBitmap_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
    if (madeFont_) {
        DeleteObject(madeFont_);
    }
}

RECT PanelImage::Whole() const {
    return {0, 0, width_, height_};
}

void PanelImage::Paint(HDC target, const RECT& area) const {
    BitBlt(target, area.left, area.top, area.right - area.left, area.bottom - area.top, dc_,
           area.left, area.top, SRCCOPY);
}

// Only a panel that is shown has anything to repaint on the screen. Painted at once, a part
// that the screen does not show is left out, and the system asks for it when it shows.
void PanelImage::Changed(const RECT& area) const {
    if (!shown_) {
        return;
    }
    if (TickPaint::Open()) {
        if (const HDC dc = GetDC(window_)) {
            Paint(dc, area);
            ReleaseDC(window_, dc);
            return;
        }
    }
    InvalidateRect(window_, &area, FALSE);
}

void PanelImage::Clear() {
    const HBRUSH brush = CreateSolidBrush(ToColorRef(background_));
    const RECT whole = Whole();
    FillRect(dc_, &whole, brush);
    DeleteObject(brush);
    Changed(whole);
}

void PanelImage::SetBackgroundColour(Colour colour) {
    if (colour == background_) {
        return;
    }
    background_ = colour;
    Clear();
}

void PanelImage::SetTextColour(Colour colour) {
    textColour_ = colour;
}

void PanelImage::SetFontFace(std::string_view face) {
    LOGFONTW changed = font_;
    const std::wstring wide = WideFromUtf8(face).substr(0, LF_FACESIZE - 1);
    std::fill(std::begin(changed.lfFaceName), std::end(changed.lfFaceName), L'\0');
    wide.copy(changed.lfFaceName, wide.size());
    if (wcscmp(changed.lfFaceName, font_.lfFaceName) != 0) {
        font_ = changed;
        fontChanged_ = true;
    }
}

void PanelImage::SetFontSize(int points) {
    const LONG height = -PointsToPixels(points);  // in layout pixels
    fontChanged_ |= font_.lfHeight != height;
    font_.lfHeight = height;
}

void PanelImage::SetFontBold(bool bold) {
    const LONG weight = bold ? FW_BOLD : FW_NORMAL;
    fontChanged_ |= font_.lfWeight != weight;
    font_.lfWeight = weight;
}

// A font is made when a write needs it, so that the repaint's changes of face, size and
// weight one after another make one font, and unchanged ones none.
void PanelImage::UseFont() {
    if (!fontChanged_) {
        return;
    }
    deviceFont_ = AtScale(font_, scale_);
    deviceFont_.lfQuality = PanelTextQuality(font_);
    UseInstalledOrCardFace(deviceFont_);
    const HFONT font = CreateFontIndirectW(&deviceFont_);
    SelectObject(dc_, font);
    if (madeFont_) {
        DeleteObject(madeFont_);
    }
    madeFont_ = font;
    fontChanged_ = false;
}

void PanelImage::WriteText(int x, int y, std::string_view text) {
    UseFont();
    const COLORREF colour = ToColorRef(textColour_);
    SetTextColor(dc_, colour);
    texts_.Write(
        {dc_, bits_, width_, height_},
        {deviceFont_, WideFromUtf8(text), {scale_.ToDevice(x), scale_.ToDevice(y)}, colour});
    Changed(Whole());
}

// The smallest rectangle of `area` (in this panel) outside which this panel's pixels are those
// of `source` placed at (x, y); an empty one when they all are.
RECT PanelImage::DifferingArea(const PanelImage& source, const RECT& area, int x, int y) const {
    RECT differing{area.right, area.bottom, area.left, area.top};
    const int columns = area.right - area.left;
    for (int row = area.top; row < area.bottom; ++row) {
        const std::uint32_t* from =
            source.bits_ + static_cast<std::size_t>(row - y) * source.width_ + (area.left - x);
        const std::uint32_t* onto = bits_ + static_cast<std::size_t>(row) * width_ + area.left;
        if (std::memcmp(from, onto, static_cast<std::size_t>(columns) * sizeof *from) == 0) {
            continue;
        }
        int first = 0;
        while (from[first] == onto[first]) {
            ++first;
        }
        int last = columns - 1;
        while (from[last] == onto[last]) {
            --last;
        }
        differing.left = std::min<LONG>(differing.left, area.left + first);
        differing.right = std::max<LONG>(differing.right, area.left + last + 1);
        differing.top = std::min<LONG>(differing.top, row);
        differing.bottom = row + 1;
    }
    return differing.left < differing.right ? differing : RECT{};
}

// A plain pixel copy, of what differs only: at rest, only the clock's rows change, and only
// they are repainted on the screen.
void PanelImage::CopyTo(DrawPanel& target, int layoutX, int layoutY) const {
    auto& panel = dynamic_cast<PanelImage&>(target);
    // The panels of one window share its scale.
    const int x = panel.scale_.ToDevice(layoutX);
    const int y = panel.scale_.ToDevice(layoutY);
    const RECT area{std::max(x, 0), std::max(y, 0), std::min(x + width_, panel.width_),
                    std::min(y + height_, panel.height_)};
    if (area.left >= area.right || area.top >= area.bottom) {
        return;
    }
    GdiFlush();  // GDI may still be drawing into either bitmap
    const RECT changed = panel.DifferingArea(*this, area, x, y);
    if (IsRectEmpty(&changed)) {
        return;
    }
    BitBlt(panel.dc_, changed.left, changed.top, changed.right - changed.left,
           changed.bottom - changed.top, dc_, changed.left - x, changed.top - y, SRCCOPY);
    panel.Changed(changed);
}

// The device pixel at the top-left corner of the layout pixel: at any scale, what the program
// drew is found at the places it drew it.
Colour PanelImage::PixelAt(int layoutX, int layoutY) const {
    const int x = scale_.ToDevice(layoutX);
    const int y = scale_.ToDevice(layoutY);
    if (layoutX < 0 || layoutY < 0 || layoutX >= layout_.width || layoutY >= layout_.height ||
        x >= width_ || y >= height_) {
        return kInvalidColour;
    }
    GdiFlush();  // GDI may still be drawing into the bitmap
    return ColourOfPixel(bits_[static_cast<std::size_t>(y) * width_ + x]);
}

}  // namespace morvane
