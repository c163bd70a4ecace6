#include <gtest/gtest.h>
TEST(QtPrinting, Placeholder) {}
