// the windows
#include <gtest/gtest.h>
