#include "runtime/win32/panel.h"

#include "runtime/win32/application.h"
#include "runtime/win32/colour.h"
#include "runtime/win32/fonts.h"
#include "runtime/win32/wide.h"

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
                panel->Paint(dc);
            }
            EndPaint(window, &paint);
            return 0;
        }
        case WM_PRINTCLIENT:
            if (const PanelImage* panel = PanelOf(window)) {
                panel->Paint(reinterpret_cast<HDC>(wParam));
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

PanelImage::PanelImage(const ComponentLayout& layout, HWND parent, int id)
    : width_(layout.rect.width),
      height_(layout.rect.height),
      background_(layout.background),
      textColour_(layout.textColour),
      font_(layout.font ? LogFontFromRecord(*layout.font) : DefaultGuiLogFont()) {
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = width_;
    format.bmiHeader.biHeight = -height_;  // rows from the top down
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    dc_ = CreateCompatibleDC(nullptr);
    bitmap_ = CreateDIBSection(dc_, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
    bits_ = static_cast<const std::uint32_t*>(bits);
    originalBitmap_ = SelectObject(dc_, bitmap_);
    SetBkMode(dc_, TRANSPARENT);
    SetTextAlign(dc_, TA_TOP | TA_LEFT | TA_NOUPDATECP);
    Clear();
    window_ =
        CreateWindowExW(0, kPanelClass, L"", WS_CHILD | (layout.visible ? WS_VISIBLE : 0),
                        layout.rect.x, layout.rect.y, width_, height_, parent,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), Instance(), nullptr);
    SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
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

void PanelImage::Paint(HDC target) const {
    BitBlt(target, 0, 0, width_, height_, dc_, 0, 0, SRCCOPY);
}

void PanelImage::Changed() const {
    InvalidateRect(window_, nullptr, FALSE);
}

void PanelImage::Clear() {
    const HBRUSH brush = CreateSolidBrush(ToColorRef(background_));
    const RECT whole{0, 0, width_, height_};
    FillRect(dc_, &whole, brush);
    DeleteObject(brush);
    Changed();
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
    const LONG height = -PointsToPixels(points);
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
    const HFONT font = CreateFontIndirectW(&font_);
    SelectObject(dc_, font);
    if (madeFont_) {
        DeleteObject(madeFont_);
    }
    madeFont_ = font;
    fontChanged_ = false;
}

void PanelImage::WriteText(int x, int y, std::string_view text) {
    UseFont();
    SetTextColor(dc_, ToColorRef(textColour_));
    const std::wstring wide = WideFromUtf8(text);
    TextOutW(dc_, x, y, wide.data(), static_cast<int>(wide.size()));
    Changed();
}

void PanelImage::CopyTo(DrawPanel& target, int x, int y) const {
    auto& panel = dynamic_cast<PanelImage&>(target);
    BitBlt(panel.dc_, x, y, width_, height_, dc_, 0, 0, SRCCOPY);
    panel.Changed();
}

Colour PanelImage::PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return kInvalidColour;
    }
    GdiFlush();  // GDI may still be drawing into the bitmap
    const std::uint32_t pixel = bits_[static_cast<std::size_t>(y) * width_ + x];
    return static_cast<Colour>(((pixel >> 16) & 0xFF) | (pixel & 0xFF00) | ((pixel & 0xFF) << 16));
}

}  // namespace morvane
