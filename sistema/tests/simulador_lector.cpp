// A fingerprint reader for the tests: the reader's template file holds one line per template
// ("<number> <finger> <hex bytes>"), read when the reader opens and written when it closes, and the finger
// measures of the frames follow a script the test gives (lh_sim_guion); without one no finger rests on the
// sensor. lh_sim_falla makes one function answer an error code, lh_sim_llamadas lists the calls made.

#include "sistema/lector_huellas_funciones.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QMap>
#include <QSaveFile>
#include <QString>
#include <QStringList>

#include <cstring>

#define LH_EXPORTA extern "C" __attribute__((visibility("default")))

namespace {

struct SimuladorLector
{
    QString archivo;
    bool abierto = false;
    bool cambiado = false;
    QMap<QPair<int, int>, QByteArray> plantillas;
    QList<int> lecturas;
    int ultimaMedida = -1;
    bool capturado = false;
    bool enrolando = false;
    QList<int> capturas;
    QMap<QByteArray, int> fallas;
    QByteArray llamadas;
};

SimuladorLector &sim()
{
    static SimuladorLector s;
    return s;
}

// The error code the test asked of the function, else 0; the call is listed.
int llamada(const char *funcion)
{
    SimuladorLector &s = sim();
    if (!s.llamadas.isEmpty()) {
        s.llamadas += ' ';
    }
    s.llamadas += funcion;
    return s.fallas.value(QByteArray(funcion), 0);
}

bool guarda()
{
    SimuladorLector &s = sim();
    QSaveFile f(s.archivo);
    if (!f.open(QIODevice::WriteOnly)) {
        return false;
    }
    for (auto it = s.plantillas.cbegin(); it != s.plantillas.cend(); ++it) {
        f.write(QByteArray::number(it.key().first) + ' ' + QByteArray::number(it.key().second) + ' ' +
                it.value().toHex() + '\n');
    }
    return f.commit();
}

void aBuffer(const QByteArray &plantilla, unsigned char *buffer)
{
    const auto largo = std::uint32_t(plantilla.size());
    std::memcpy(buffer, &largo, sizeof largo);
    std::memcpy(buffer + sizeof largo, plantilla.constData(), std::size_t(plantilla.size()));
}

QByteArray deBuffer(const unsigned char *buffer)
{
    std::uint32_t largo = 0;
    std::memcpy(&largo, buffer, sizeof largo);
    if (largo == 0 || largo > 5616 - sizeof largo) {
        return {};
    }
    return QByteArray(reinterpret_cast<const char *>(buffer + sizeof largo), qsizetype(largo));
}

QString deUtf16(const char16_t *texto)
{
    return QString::fromUtf16(texto);
}

bool dedoValido(std::int32_t id, std::int32_t dedo)
{
    return id > 0 && dedo >= 1 && dedo <= 10;
}

} // namespace

LH_EXPORTA void lh_sim_guion(const char *lecturas)
{
    SimuladorLector &s = sim();
    s.lecturas.clear();
    for (const QByteArray &parte : QByteArray(lecturas).split(' ')) {
        if (!parte.isEmpty()) {
            s.lecturas.append(parte.toInt());
        }
    }
}

LH_EXPORTA void lh_sim_falla(const char *funcion, std::int32_t codigo)
{
    if (codigo == 0) {
        sim().fallas.remove(QByteArray(funcion));
    } else {
        sim().fallas.insert(QByteArray(funcion), codigo);
    }
}

LH_EXPORTA const char *lh_sim_llamadas()
{
    return sim().llamadas.constData();
}

LH_EXPORTA void lh_sim_reinicia()
{
    sim() = SimuladorLector();
}

LH_EXPORTA std::int32_t lh_abre(const char16_t *baseDatos, std::int32_t modo, void *)
{
    SimuladorLector &s = sim();
    if (const int falla = llamada("abre")) {
        return falla;
    }
    if (modo != 5) {
        return -4;
    }
    s.archivo = deUtf16(baseDatos);
    s.plantillas.clear();
    QFile f(s.archivo);
    if (!f.open(QIODevice::ReadOnly)) {
        return -101;
    }
    for (const QByteArray &linea : f.readAll().split('\n')) {
        const QList<QByteArray> partes = linea.split(' ');
        if (partes.size() == 3) {
            s.plantillas.insert({partes.at(0).toInt(), partes.at(1).toInt()},
                                QByteArray::fromHex(partes.at(2)));
        }
    }
    s.abierto = true;
    s.cambiado = false;
    return 0;
}

LH_EXPORTA std::int32_t lh_cierra()
{
    llamada("cierra");
    SimuladorLector &s = sim();
    const bool escrito = !s.abierto || !s.cambiado || guarda();
    s.abierto = false;
    s.cambiado = false;
    return escrito ? 0 : -6;
}

LH_EXPORTA std::int32_t lh_cuenta_plantillas()
{
    llamada("cuenta");
    return std::int32_t(sim().plantillas.size());
}

LH_EXPORTA std::int32_t lh_revisa_dedo(std::int32_t id, std::int32_t dedo)
{
    if (const int falla = llamada("revisa")) {
        return falla;
    }
    if (!sim().abierto) {
        return -100;
    }
    return sim().plantillas.contains({id, dedo}) ? 0 : -3;
}

LH_EXPORTA std::int32_t lh_inicia_enrolamiento()
{
    if (const int falla = llamada("inicia")) {
        return falla;
    }
    SimuladorLector &s = sim();
    if (!s.abierto) {
        return -100;
    }
    s.enrolando = true;
    s.capturas.clear();
    return 0;
}

LH_EXPORTA std::int32_t lh_captura()
{
    if (const int falla = llamada("captura")) {
        return falla;
    }
    SimuladorLector &s = sim();
    s.ultimaMedida = s.lecturas.isEmpty() ? -1 : s.lecturas.takeFirst();
    s.capturado = true;
    return s.abierto ? 0 : -100;
}

LH_EXPORTA std::int32_t lh_mide_dedo()
{
    // Not listed: the wait asks it once a frame.
    return sim().capturado ? sim().ultimaMedida : -1;
}

LH_EXPORTA std::int32_t lh_imagen(unsigned char *buffer)
{
    if (const int falla = llamada("imagen")) {
        return falla;
    }
    std::memset(buffer, sim().ultimaMedida & 0xFF, 65540);
    return sim().ultimaMedida >= 0 ? 0 : -1;
}

LH_EXPORTA std::int32_t lh_enrola_captura(std::int32_t numero)
{
    if (const int falla = llamada("captura_n")) {
        return falla;
    }
    SimuladorLector &s = sim();
    if (!s.enrolando || numero != s.capturas.size() + 1 || numero > 3) {
        return -8;
    }
    if (s.ultimaMedida < 0) {
        return -11;
    }
    s.capturas.append(s.ultimaMedida);
    return 0;
}

LH_EXPORTA std::int32_t lh_termina_enrolamiento(std::int32_t id, std::int32_t dedo, void *)
{
    if (const int falla = llamada("termina")) {
        return falla;
    }
    SimuladorLector &s = sim();
    if (!s.enrolando || s.capturas.size() != 3) {
        return -8;
    }
    s.enrolando = false;
    if (!dedoValido(id, dedo)) {
        return -3;
    }
    if (s.plantillas.contains({id, dedo})) {
        return -102;
    }
    s.plantillas.insert({id, dedo}, QStringLiteral("plantilla %1/%2 de %3,%4,%5")
                                        .arg(id)
                                        .arg(dedo)
                                        .arg(s.capturas.at(0))
                                        .arg(s.capturas.at(1))
                                        .arg(s.capturas.at(2))
                                        .toLatin1());
    s.cambiado = true;
    return 0;
}

LH_EXPORTA std::int32_t lh_plantilla_local(std::int32_t id, std::int32_t dedo, unsigned char *buffer)
{
    if (const int falla = llamada("plantilla_local")) {
        return falla;
    }
    const auto it = sim().plantillas.constFind({id, dedo});
    if (it == sim().plantillas.cend()) {
        return -3;
    }
    aBuffer(it.value(), buffer);
    return 0;
}

LH_EXPORTA std::int32_t lh_guarda_plantilla(const char16_t *archivo, unsigned char *buffer)
{
    if (const int falla = llamada("guarda")) {
        return falla;
    }
    QFile f(deUtf16(archivo));
    const QByteArray plantilla = deBuffer(buffer);
    if (plantilla.isEmpty() || !f.open(QIODevice::WriteOnly) || f.write(plantilla) != plantilla.size()) {
        return -108;
    }
    return 0;
}

LH_EXPORTA std::int32_t lh_lee_plantilla(const char16_t *archivo, unsigned char *buffer)
{
    if (const int falla = llamada("lee")) {
        return falla;
    }
    QFile f(deUtf16(archivo));
    if (!f.open(QIODevice::ReadOnly)) {
        return -107;
    }
    const QByteArray plantilla = f.readAll();
    if (plantilla.isEmpty() || plantilla.size() > 5612) {
        return -2;
    }
    aBuffer(plantilla, buffer);
    return 0;
}

#ifndef LH_SIN_ENROLA_PLANTILLA
LH_EXPORTA std::int32_t lh_enrola_plantilla(std::int32_t id, std::int32_t dedo, std::int32_t,
                                            unsigned char *buffer)
{
    if (const int falla = llamada("enrola_plantilla")) {
        return falla;
    }
    SimuladorLector &s = sim();
    const QByteArray plantilla = deBuffer(buffer);
    if (!s.abierto) {
        return -100;
    }
    if (!dedoValido(id, dedo) || plantilla.isEmpty()) {
        return -2;
    }
    s.plantillas.insert({id, dedo}, plantilla);
    s.cambiado = true;
    return 0;
}
#endif
