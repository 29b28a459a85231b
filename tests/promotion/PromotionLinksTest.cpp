/*
 * Checks the three builders of promotion strings, for the list request, the store link and the
 * icon's file name, against tables of inputs and exact results. An empty expected string means the
 * input must be refused with an empty url or name. Urls are compared in fully encoded form, so a
 * change in percent-encoding fails a row as well.
 */
#include "promotion/PromotionLinks.h"

#include <gtest/gtest.h>

using namespace Felt;

TEST(PromotionLinks, TheListRequestCarriesItsKeysEncodedAndRangeOnlyAboveZero) {
    struct Case {
        const char* endpoint;
        const char* listId;
        int range;
        const char* url; // "" = no request at all
    };
    const Case cases[] = {
        {"https://promo.example/list", "L1", 0,
         "https://promo.example/list?id=L1&name=org.felt.patience&rf=7"},
        {"https://promo.example/list", "L1", 3,
         "https://promo.example/list?id=L1&name=org.felt.patience&rf=7&ra=3"},
        {"https://promo.example/list", "L1", -2,
         "https://promo.example/list?id=L1&name=org.felt.patience&rf=7"},
        {"https://promo.example/list?app=felt", "a b&rf=1", 0,
         "https://promo.example/list?app=felt&id=a%20b%26rf%3D1&name=org.felt.patience&rf=7"},
        {"  https://promo.example/list ", "L1", 0,
         "https://promo.example/list?id=L1&name=org.felt.patience&rf=7"},
        {"http://127.0.0.1:8080/list", "L1", 0,
         "http://127.0.0.1:8080/list?id=L1&name=org.felt.patience&rf=7"},
        {"http://localhost/list", "L1", 0,
         "http://localhost/list?id=L1&name=org.felt.patience&rf=7"},
        {"", "L1", 0, ""},
        {"http://promo.example/list", "L1", 0, ""},
        {"ftp://promo.example/list", "L1", 0, ""},
        {"file:///etc/passwd", "L1", 0, ""},
        {"javascript:alert(1)", "L1", 0, ""},
        {"not a link", "L1", 0, ""},
    };
    for (const Case& c : cases) {
        // The 7 comes back as rf and c.range as ra; a range of 0 or -2 leaves ra out.
        QUrl url = PromotionLinks::ListUrl(c.endpoint, c.listId, "org.felt.patience", 7, c.range);
        EXPECT_EQ(url.toString(QUrl::FullyEncoded), QString(c.url))
            << c.endpoint << " " << c.listId;
    }
}

TEST(PromotionLinks, OnlyPackageLikeNamesMakeStoreLinksAndOnlyOnHttpsForms) {
    struct Case {
        const char* form;
        const char* package;
        const char* link; // "" = nothing opens
    };
    // Unlike the list id above, a bad package name is refused, not encoded: "x&id=evil" gives no
    // link. An empty part between or before dots, a space and a non-ASCII letter are refused too.
    const Case cases[] = {
        {"https://store.example/details", "com.example.game",
         "https://store.example/details?id=com.example.game"},
        {"https://store.example/details?hl=en", "com.example.game_2",
         "https://store.example/details?hl=en&id=com.example.game_2"},
        {"https://store.example/details", "x&id=evil", ""},
        {"https://store.example/details", "javascript:alert(1)", ""},
        {"https://store.example/details", "../../x", ""},
        {"https://store.example/details", "com..example", ""},
        {"https://store.example/details", ".com", ""},
        {"https://store.example/details", "", ""},
        {"https://store.example/details", "com.example game", ""},
        {"https://store.example/details", "com.ex\u00e4mple", ""},
        {"http://store.example/details", "com.example.game", ""},
        {"javascript:open", "com.example.game", ""},
        {"", "com.example.game", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PromotionLinks::StoreLink(c.form, QString::fromUtf8(c.package))
                      .toString(QUrl::FullyEncoded),
                  QString(c.link))
            << c.form << " " << c.package;
}

TEST(PromotionLinks, IconFilesAreNamedSafelyAfterTheFirstWord) {
    struct Case {
        const char* appName;
        const char* file; // "" = no file
    };
    // The name is the first word after trimming, less what is not an ASCII letter, digit, "-" or
    // "_". So "..\..\evil.exe" loses its dots and backslashes and becomes "evilexe.png". If
    // nothing remains there is no file, not a bare ".png".
    const Case cases[] = {
        {"Spider Deluxe", "Spider.png"},
        {"  Klondike\tGold", "Klondike.png"},
        {"../../x", "x.png"},
        {"..\\..\\evil.exe", "evilexe.png"},
        {"/etc/passwd", "etcpasswd.png"},
        {"my-game_2 free", "my-game_2.png"},
        {"..", ""},
        {".", ""},
        {"", ""},
        {"   ", ""},
        {"\u00c9toile", "toile.png"},
        {"\u263a\u263a", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PromotionLinks::IconFileName(QString::fromUtf8(c.appName)), QString(c.file))
            << c.appName;
    // 64 letters are kept of the 300, and ".png" adds 4.
    EXPECT_EQ(PromotionLinks::IconFileName(QString(300, 'a')).size(), 64 + 4) << "cut to 64";
}
