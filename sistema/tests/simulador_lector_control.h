#pragma once

// The test's hold on the simulated fingerprint reader (sistema/tests/simulador_lector.cpp): the same
// library that the reader layer loads, so both see one reader.

#include <QLibrary>
#include <QString>

#include <cstdint>
#include <stdexcept>

namespace cardo {

class SimuladorLectorControl final
{
public:
    SimuladorLectorControl()
        : m_biblioteca(QStringLiteral(CARDO_LECTOR_SIMULADO))
    {
        if (!m_biblioteca.load()) {
            throw std::runtime_error(m_biblioteca.errorString().toStdString());
        }
        m_guion = reinterpret_cast<void (*)(const char *)>(m_biblioteca.resolve("lh_sim_guion"));
        m_falla =
            reinterpret_cast<void (*)(const char *, std::int32_t)>(m_biblioteca.resolve("lh_sim_falla"));
        m_llamadas = reinterpret_cast<const char *(*)()>(m_biblioteca.resolve("lh_sim_llamadas"));
        m_reinicia = reinterpret_cast<void (*)()>(m_biblioteca.resolve("lh_sim_reinicia"));
        m_reinicia();
    }
    ~SimuladorLectorControl() { m_reinicia(); }
    SimuladorLectorControl(const SimuladorLectorControl &) = delete;
    SimuladorLectorControl &operator=(const SimuladorLectorControl &) = delete;

    static QString ruta() { return QStringLiteral(CARDO_LECTOR_SIMULADO); }
    // The finger measures of the next frames, blank-separated; -1 is a frame without a finger.
    void guion(const char *lecturas) { m_guion(lecturas); }
    // The function (the simulator's short name: "abre", "captura", "lee", ...) answers the code; 0
    // puts it right.
    void falla(const char *funcion, int codigo) { m_falla(funcion, codigo); }
    QString llamadas() const { return QString::fromLatin1(m_llamadas()); }

private:
    QLibrary m_biblioteca;
    void (*m_guion)(const char *) = nullptr;
    void (*m_falla)(const char *, std::int32_t) = nullptr;
    const char *(*m_llamadas)() = nullptr;
    void (*m_reinicia)() = nullptr;
};

} // namespace cardo
