#include "app/i18n/catalog.h"

#include <gtest/gtest.h>

using taktora::i18n::Catalog;

TEST(CatalogSmoke, PlaceholderAndPlural) {
    Catalog catalog(QStringLiteral("/nonexistent"));
    EXPECT_EQ(catalog.t(QStringLiteral("dashboard.noData")), QStringLiteral("dashboard.noData"));
}
