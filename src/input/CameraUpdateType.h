#pragma once

namespace qw {

// When the camera rig moves: after the frame updates, or at every physics
// step (so it keeps pace with bodies while time runs normally).
enum class CameraUpdateType { LateUpdate, FixedUpdate };

}  // namespace qw
