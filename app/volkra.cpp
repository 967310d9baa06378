#include "screens/text_console.hpp"
