#pragma once

#include "Engine/Ui/Alignment.h"
#include "Engine/Ui/Graphic.h"

#include <string>

namespace engine {

// A line (or lines) of text drawn in its rectangle: colour, size in canvas
// units and alignment. The renderer rasterises it with the game's font.
//
// Template fields: "text", "color", "raycastTarget", "fontSize",
// "alignment" (an Alignment name).
class Label final : public Graphic {
public:
    static constexpr int kDefaultFontSize = 36;

    Kind GetKind() const override { return Kind::Label; }

    const std::string& Text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    int FontSize() const { return fontSize_; }
    void SetFontSize(int size) { fontSize_ = size; }
    Alignment GetAlignment() const { return alignment_; }
    void SetAlignment(Alignment alignment) { alignment_ = alignment; }

    void Read(const TemplateFields& fields) override;

private:
    std::string text_;
    int fontSize_ = kDefaultFontSize;
    Alignment alignment_ = Alignment::MiddleCenter;
};

} // namespace engine
