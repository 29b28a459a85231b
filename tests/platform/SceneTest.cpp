#include "Fixture.h"

TEST_F(FrontendTest, Placeholder) {
    SUCCEED();
}
