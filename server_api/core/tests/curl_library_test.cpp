/*
 * Checks that opening libcurl at run time fills the whole table of function pointers or none of
 * it, and that the shared library of the process can be used. The first test opens three file
 * names and compares the count of pointers found and the error text; the second makes real calls
 * through the pointers after a preload has ended.
 */
#include "server_api/core/curl_library.h"

#include <gtest/gtest.h>

namespace cardo {

// What the table of functions holds after an open: all of it or nothing.
static int curlLibraryTestFound(const CurlLibrary &library)
{
    // Kept by hand: a pointer left out here would not be counted, and the 10 that both tests
    // expect must change with this list.
    const void *const functions[] = {
        reinterpret_cast<const void *>(library.globalInit),
        reinterpret_cast<const void *>(library.easyInit),
        reinterpret_cast<const void *>(library.easySetopt),
        reinterpret_cast<const void *>(library.easyPerform),
        reinterpret_cast<const void *>(library.easyGetinfo),
        reinterpret_cast<const void *>(library.easyCleanup),
        reinterpret_cast<const void *>(library.easyReset),
        reinterpret_cast<const void *>(library.easyStrerror),
        reinterpret_cast<const void *>(library.slistAppend),
        reinterpret_cast<const void *>(library.slistFreeAll),
    };
    int found = 0;
    for (const void *function : functions) {
        found += function != nullptr ? 1 : 0;
    }
    return found;
}

TEST(CurlLibrary, opensTheLibraryWholeOrSaysWhatWasMissing)
{
    struct Case
    {
        const char *file;
        int found;
        const char *errorPart;
    };
    const Case cases[] = {
        {CurlLibrary::kFileName, 10, nullptr},
        {"libcurl-que-no-existe.so.9", 0, "libcurl-que-no-existe.so.9"},
        // A library that loads but is not libcurl.
        {"libc.so.6", 0, "falta la función curl_global_init"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        // Starts non-empty so that the first case proves a successful open clears the text instead
        // of merely leaving it alone.
        QString error = QStringLiteral("previo");
        const CurlLibrary library = CurlLibrary::open(c.file, error);
        EXPECT_EQ(curlLibraryTestFound(library), c.found);
        if (c.errorPart == nullptr) {
            EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        } else {
            EXPECT_TRUE(error.startsWith(QStringLiteral("No se pudo cargar la biblioteca de comunicaciones")))
                << error.toStdString();
            EXPECT_TRUE(error.contains(QString::fromUtf8(c.errorPart))) << error.toStdString();
        }
    }
}

TEST(CurlLibrary, theProcessLibraryIsReadyOnceAPreloadEnds)
{
    {
        // Destroyed at the end of this block, so this test first calls curlLibrary() when the
        // preload is over.
        const CurlLibraryPreload preload;
    }
    const CurlLibrary &library = curlLibrary();
    EXPECT_EQ(&library, &curlLibrary());
    // Fatal, because the lines below call through these pointers and a null one would crash the
    // test program.
    ASSERT_EQ(curlLibraryTestFound(library), 10);
    CURL *curl = library.easyInit();
    ASSERT_NE(curl, nullptr);
    EXPECT_EQ(library.easySetopt(curl, CURLOPT_NOSIGNAL, 1L), CURLE_OK);
    library.easyCleanup(curl);
    curl_slist *list = library.slistAppend(nullptr, "Accept: */*");
    ASSERT_NE(list, nullptr);
    EXPECT_STREQ(list->data, "Accept: */*");
    library.slistFreeAll(list);
}

} // namespace cardo
