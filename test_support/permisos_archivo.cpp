/*
 * Drops the two capabilities that override file permissions from the calling thread's effective
 * set, and puts the saved set back on destruction. Failures while dropping them are reported as
 * GoogleTest failures, not thrown.
 */
#include "test_support/permisos_archivo.h"

#include <linux/capability.h>
#include <linux/securebits.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace cardo::testing {

namespace {

struct CapacidadesHilo
{
    // Pid 0 means the calling thread; version 3 splits each set over two 32-bit words, hence two
    // data entries.
    __user_cap_header_struct cabecera{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct datos[2]{};
};

bool leeCapacidades(CapacidadesHilo &c)
{
    return ::syscall(SYS_capget, &c.cabecera, c.datos) == 0;
}

bool escribeCapacidades(CapacidadesHilo &c)
{
    return ::syscall(SYS_capset, &c.cabecera, c.datos) == 0;
}

// Both numbers are below 32, so the mask applies to datos[0] alone.
constexpr unsigned kCapacidadesDeArchivo = (1U << CAP_DAC_OVERRIDE) | (1U << CAP_DAC_READ_SEARCH);

} // namespace

PermisosDeArchivo::PermisosDeArchivo()
{
    CapacidadesHilo c;
    if (!leeCapacidades(c)) {
        ADD_FAILURE() << "capget failed";
        return;
    }
    m_efectivos[0] = c.datos[0].effective;
    m_efectivos[1] = c.datos[1].effective;
    // An ordinary user has nothing to drop: m_cambiados stays false and the destructor does
    // nothing.
    if ((c.datos[0].effective & kCapacidadesDeArchivo) == 0) {
        return;
    }
    // access() (and so QFileInfo::isWritable) judges root by its permitted capabilities unless
    // this bit says not to: with it the thread's effective set counts there too.
    m_bits = ::prctl(PR_GET_SECUREBITS);
    if (m_bits < 0 || ::prctl(PR_SET_SECUREBITS, m_bits | SECBIT_NO_SETUID_FIXUP) != 0) {
        ADD_FAILURE() << "prctl(PR_SET_SECUREBITS) failed: access() would still pass for root";
        m_bits = -1;
    }
    // The permitted set is left as it is, which is what lets the destructor raise these again.
    c.datos[0].effective &= ~kCapacidadesDeArchivo;
    if (!escribeCapacidades(c)) {
        ADD_FAILURE() << "capset failed: the file permissions cannot be held for this thread";
        return;
    }
    m_cambiados = true;
}

PermisosDeArchivo::~PermisosDeArchivo()
{
    if (!m_cambiados) {
        return;
    }
    CapacidadesHilo c;
    if (!leeCapacidades(c)) {
        return;
    }
    c.datos[0].effective = m_efectivos[0];
    c.datos[1].effective = m_efectivos[1];
    escribeCapacidades(c);
    if (m_bits >= 0) {
        ::prctl(PR_SET_SECUREBITS, m_bits);
    }
}

} // namespace cardo::testing
