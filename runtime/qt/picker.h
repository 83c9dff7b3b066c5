#pragma once

#include <QWidget>

#include "runtime/ui.h"

namespace morvane {

// A drop-down colour chooser: a combo box that shows its colour as a swatch and opens a
// list of common colours with a way to any other colour. Choosing runs no handler.
class PickerWidget final : public QWidget, public ColourPicker {
  public:
    PickerWidget(const ComponentLayout& layout, QWidget* window);

    Colour GetColour() const override;
    void SetColour(Colour colour) override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void ShowPopUp();
    void ChooseOtherColour();

    Colour colour_ = kBlack;
};

}  // namespace morvane
