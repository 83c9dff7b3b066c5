#pragma once

#include <QImage>
#include <QWidget>

#include "runtime/qt/fonts.h"
#include "runtime/qt/text_cache.h"
#include "runtime/ui.h"

namespace morvane {

// A draw panel keeps its whole content in an off-screen image; the widget, shown only for a
// visible panel, paints from it. Drawing happens in the image whether the panel shows or not.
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

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QImage image_;
    Colour background_;
    Colour textColour_;
    PanelFont font_;
    TextCache texts_;
};

}  // namespace morvane
