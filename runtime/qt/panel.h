#pragma once

#include <QRect>
#include <QWidget>
#include <cstdint>
#include <vector>

#include "runtime/qt/fonts.h"
#include "runtime/qt/panel_content.h"
#include "runtime/ui.h"

namespace morvane {

// A draw panel keeps its whole content in an off-screen image at the window's resolution;
// the widget, shown only for a visible panel, paints from it. Positions are layout pixels. Drawing
// happens in the image whether the panel shows or not, for a hidden panel when its pixels are
// wanted (see PanelContent).
class PanelWidget final : public QWidget, public DrawPanel {
  public:
    PanelWidget(const ComponentLayout& layout, QWidget* window);

    void Clear() override;
    void SetBackgroundColour(Colour colour) override;
    void SetTextColour(Colour colour) override;
    void SetFontFace(std::string_view face) override;
    void SetFontSize(int points) override;
    void SetFontBold(bool bold) override;
    void WriteText(int x, int y, std::string_view text) override;
    void CopyTo(DrawPanel& target, int x, int y) const override;
    Colour PixelAt(int x, int y) const override;

    // The window moved to a screen of another resolution.
    void SetScale(qreal scale);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    // Where another panel's last copy lies, as it was copied.
    struct Received {
        std::uint64_t panel;
        QRect place;
        std::uint64_t copy;
    };

    // A visible panel shows each change at once.
    void Show();
    // Passes on to the screen the part of the image, in its pixels, that changed.
    void ShowChanged(const QRect& pixels);
    void ForgetReceived();

    mutable PanelContent content_;
    Colour background_;
    Colour textColour_;
    PanelFont font_;
    std::vector<Received> received_;
};

}  // namespace morvane
