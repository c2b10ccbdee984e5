#pragma once
// Base of the records that list views show one by one (a scroll list entry is bound to one
// record through InitModelData). Views check the concrete kind with dynamic_cast.
struct ModelData {
    virtual ~ModelData() = default;
};
