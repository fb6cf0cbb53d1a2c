/*
 * Keeps the enabled labels in a shared live list that Active exposes, and fills a label from its
 * template.
 */
#include "Engine/World/WorldLabel.h"

#include "Engine/Assets/TemplateFields.h"
#include "Engine/Core/LiveList.h"

namespace engine {

const std::vector<WorldLabel*>& WorldLabel::Active() {
    return LiveList<WorldLabel>::All();
}

void WorldLabel::OnEnable() {
    LiveList<WorldLabel>::Add(this);
}

void WorldLabel::OnDisable() {
    LiveList<WorldLabel>::Remove(this);
}

void WorldLabel::Read(const TemplateFields& fields) {
    // Each current value is passed as the fallback, so the defaults live in the member
    // initializers.
    text_ = fields.String("text", text_);
    color_ = fields.Vec4("color", color_);
    fontSize_ = fields.Int("fontSize", fontSize_);
    alignment_ = ReadAlignment(fields, "alignment", alignment_);
}

} // namespace engine
