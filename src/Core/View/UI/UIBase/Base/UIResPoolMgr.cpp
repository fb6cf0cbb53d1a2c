#include "Core/View/UI/UIBase/Base/UIResPoolMgr.h"

#include "Core/Share/TemplatePool/TemplatePoolMgr.h"
#include "Engine/Core/Node.h"

namespace bb {

engine::Node* UIResPoolMgr::GetObjInPool(const std::string& resPath) {
    return TemplatePoolMgr::Instance().GetObject(resPath);
}

void UIResPoolMgr::ReturnObjToPool(engine::Node* obj, const std::string& resPath) {
    TemplatePoolMgr::Instance().ReturnObject(resPath, obj);
}

void UIResPoolMgr::ReleasePool(const std::string& resPath) {
    TemplatePoolMgr::Instance().ReleasePool(resPath);
}

} // namespace bb
