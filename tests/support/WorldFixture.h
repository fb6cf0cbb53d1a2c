#pragma once

#include "Engine/Core/Node.h"
#include "Engine/World/WorldSystem.h"
#include "support/EngineFixture.h"

namespace support {

// A test over a fresh engine with the world module reset and registered.
class WorldTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::WorldSystem::ResetForTest();
        engine::WorldSystem::RegisterComponents();
    }
    void TearDown() override {
        EngineTest::TearDown();
        engine::WorldSystem::ResetForTest();
    }
};

} // namespace support
