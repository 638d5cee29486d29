// A stand-in clock program for the tests: "escribe <file> <args...>" writes each argument on its
// own line into the file; "cuelga" waits far longer than any test allows; "falla <code>" ends with
// that code without writing; "nada" ends well without writing.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

int main(int argc, char **argv)
{
    if (argc < 2) {
        return 2;
    }
    if (std::strcmp(argv[1], "escribe") == 0 && argc >= 3) {
        std::FILE *f = std::fopen(argv[2], "w");
        if (f == nullptr) {
            return 3;
        }
        for (int i = 3; i < argc; ++i) {
            std::fprintf(f, "%s\n", argv[i]);
        }
        std::fclose(f);
        return 0;
    }
    if (std::strcmp(argv[1], "cuelga") == 0) {
        std::this_thread::sleep_for(std::chrono::minutes(10));
        return 0;
    }
    if (std::strcmp(argv[1], "falla") == 0 && argc >= 3) {
        return std::atoi(argv[2]);
    }
    return std::strcmp(argv[1], "nada") == 0 ? 0 : 2;
}
