#include "engine/design_state.hpp"
