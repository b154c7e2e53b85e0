#pragma once

// Hands memory that was freed (decoded pictures after their upload, a scene left behind) back to
// the system, so the resident size reflects what is in use.
class MemoryReclaim {
public:
    static void ReleaseFreed();
};
