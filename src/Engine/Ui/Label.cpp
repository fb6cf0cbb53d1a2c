/*
 * Loads a text element from template fields, passing each current value as the fallback for its
 * field.
 */
#include "Engine/Ui/Label.h"

#include "Engine/Assets/TemplateFields.h"

namespace engine {

void Label::Read(const TemplateFields& fields) {
    Graphic::Read(fields);
    text_ = fields.String("text", text_);
    fontSize_ = fields.Int("fontSize", fontSize_);
    alignment_ = ReadAlignment(fields, "alignment", alignment_);
}

} // namespace engine
