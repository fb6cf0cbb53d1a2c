/*
 * Builds a level's arena from pooled templates and gives it back afterwards. InitMap chooses the
 * template names from the level's row or the defaults, places the maps and sets the sky;
 * ReleaseMap returns the copies under the names stored at that time. Names and copies therefore
 * have to change together. Only a missing main map is fatal, while boss map and sky are optional.
 */
#include "Core/View/Battle/Map/MapViewManager.h"

#include "Core/Model/ConfigScripts/LevelMap.h"
#include "Core/Model/TableMgr/TableMgr.h"
#include "Core/Share/Load/ResMgr.h"
#include "Core/Share/TemplatePool/TemplatePoolMgr.h"
#include "Engine/Assets/Material.h"
#include "Engine/Core/Log.h"
#include "Engine/World/RenderSettings.h"

#include <stdexcept>

namespace bb {
namespace {

const glm::vec3 kMapPosition(1.1f, 0.0f, 25.0f);
const glm::vec3 kBossMapPosition(6.0f, 2.58f, 112.7f);
// One turn for both maps; they differ only in position.
const glm::vec3 kMapTurn(0.0f, -86.46f, 0.0f);

} // namespace

engine::Node* MapViewManager::PlaceMap(const std::string& res, glm::vec3 position) {
    engine::Node* copy = TemplatePoolMgr::Instance().GetObject(res);
    if (copy != nullptr) {
        copy->SetPosition(position);
        copy->SetEulerAngles(kMapTurn);
    }
    return copy;
}

void MapViewManager::InitMap(int level) {
    const LevelMap* row = TableMgr::Instance().GetLevelMap(level);
    if (row == nullptr) {
        engine::Log::Error("level " + std::to_string(level) + " has no LevelMap row: the default arena is used");
    }
    baseMapResPath = row != nullptr ? row->MapRes : kDefaultMapRes;
    bossMapResPath = row != nullptr ? row->BossMapRes : "";
    map = PlaceMap(baseMapResPath, kMapPosition);
    // The second try is skipped when the default itself was the one that failed.
    if (!map && baseMapResPath != kDefaultMapRes) {
        const std::string missing = baseMapResPath;
        // The stored name has to be that of the template really used, since ReleaseMap returns the
        // copy under it.
        baseMapResPath = kDefaultMapRes;
        map = PlaceMap(baseMapResPath, kMapPosition);
        if (map) {
            engine::Log::Error("arena template \"" + missing + "\" is missing: the default arena is used");
        } else {
            // The default failed too: the level's own name is put back so that the exception below
            // can name both templates.
            baseMapResPath = missing;
        }
    }
    if (!map) {
        // Nothing to stand or walk on: the battle could never end.
        const std::string fallback = std::string("\"") + kDefaultMapRes + "\"";
        throw std::runtime_error(baseMapResPath == kDefaultMapRes ? "no arena: the template " + fallback + " is missing"
                                                                  : "no arena: the templates \"" + baseMapResPath +
                                                                        "\" and " + fallback + " are missing");
    }
    if (!bossMapResPath.empty()) {
        // May stay null when the template is missing; the level then goes on without a boss area.
        bossMap = PlaceMap(bossMapResPath, kBossMapPosition);
    }
    if (row != nullptr) {
        // Without a row or a loadable material the sky that is already set stays.
        if (std::shared_ptr<engine::Material> sky = ResMgr::Instance().Load<engine::Material>(row->SkyboxRes)) {
            engine::RenderSettings::SetSky(*sky);
            // Follows SetSky, so that the environment is updated from the new sky.
            engine::RenderSettings::UpdateEnvironment();
        }
    }
}

void MapViewManager::ReleaseMap() {
    if (engine::Node* node = map.Get()) {
        TemplatePoolMgr::Instance().ReturnObject(baseMapResPath, node);
    }
    if (engine::Node* node = bossMap.Get()) {
        TemplatePoolMgr::Instance().ReturnObject(bossMapResPath, node);
    }
    map = nullptr;
    bossMap = nullptr;
    // Cleared only after the returns above, which need the names. A second call finds no copies
    // and returns nothing twice.
    baseMapResPath.clear();
    bossMapResPath.clear();
}

} // namespace bb
