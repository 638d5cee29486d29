#pragma once

namespace cardo::testing {

// While it lives, the calling thread is held to the files' permission bits as an ordinary user is,
// even when the tests run as root (CI does): the capabilities that let root read and write any
// file are taken out of the thread's effective set (and access() made to judge by it) and put back
// at the end. A test of an
// unreadable or read-only file opens it under this guard, so the refusal is checked everywhere.
class PermisosDeArchivo final
{
public:
    PermisosDeArchivo();
    ~PermisosDeArchivo();
    PermisosDeArchivo(const PermisosDeArchivo &) = delete;
    PermisosDeArchivo &operator=(const PermisosDeArchivo &) = delete;

private:
    unsigned m_efectivos[2] = {0, 0};
    int m_bits = -1;
    bool m_cambiados = false;
};

} // namespace cardo::testing
