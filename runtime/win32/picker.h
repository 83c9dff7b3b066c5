#pragma once

#include <windows.h>

#include "runtime/ui.h"
#include "runtime/win32/scale.h"

namespace morvane {

// A drop-down colour chooser: an owner-drawn drop-down list that shows its colour as a
// swatch and lists the common colours, then "其他颜色…", which opens the system's colour
// dialog on the current colour. Choosing runs no handler.
class ComboPicker final : public ColourPicker {
  public:
    ComboPicker(const ComponentLayout& layout, HWND parent, int id, bool tabStop,
                const Scale& scale);

    HWND Handle() const { return combo_; }
    // Puts the picker where its layout says at its window's scale, its list and swatches too.
    void Place(const Scale& scale);

    Colour GetColour() const override;
    void SetColour(Colour colour) override;

    // The window passes on what its control reports.
    void OnNotification(int code);
    void Draw(const DRAWITEMSTRUCT& item) const;
    static void Measure(MEASUREITEMSTRUCT& item, const Scale& scale);

  private:
    void SelectCurrentColour();
    void TakeSelection();
    void ChooseOtherColour();

    Rect rect_;
    Scale scale_;
    HWND combo_ = nullptr;
    Colour colour_ = kBlack;
};

}  // namespace morvane
