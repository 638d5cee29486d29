#pragma once

#include "ui/forms/base_edicion.h"
#include "ui/forms/base_grid_lectura.h"

namespace cardo {

class DmRecursos;

// "Historial de Certificaciones": the certifications of the active employee, with the date each
// falls due. Add, modify and delete go through the history's data set (its edit dialog below).
class KardexCertificaciones final : public BaseGridLectura
{
    Q_OBJECT
public:
    static constexpr int kAyuda = 209000;
    static constexpr int kDerecho = 505;

    explicit KardexCertificaciones(DmRecursos &dm, QWidget *parent = nullptr);
    static QString clase() { return QStringLiteral("KardexCertificaciones"); }

protected:
    void conectaDatos() override;
    void refrescaDatos() override;
    void agregar() override;
    void borrar() override;
    void modificar() override;

private:
    DmRecursos &m_dm;
    bool m_sumatoria = false;
};

// "Historial de Certificaciones Programadas": the certifications programmed for the active
// employee, read only.
class HisCertificacionesProg final : public BaseGridLectura
{
    Q_OBJECT
public:
    static constexpr int kAyuda = 361000;
    static constexpr int kDerecho = 591;

    explicit HisCertificacionesProg(DmRecursos &dm, QWidget *parent = nullptr);
    static QString clase() { return QStringLiteral("HisCertificacionesProg"); }

protected:
    void conectaDatos() override;
    void refrescaDatos() override;
    bool puedeAgregar(QString &mensaje) const override;
    bool puedeBorrar(QString &mensaje) const override;
    bool puedeModificar(QString &mensaje) const override;

private:
    DmRecursos &m_dm;
    bool m_sumatoria = false;
};

// "Certificaciones": one certification of the active employee: its date, code (the catalogue's
// renewal days follow it), folio, renewal, approval, up to three graders with their scores, and
// the observations.
class EditKardexCertificaciones final : public BaseEdicion
{
    Q_OBJECT
public:
    static constexpr int kAyuda = 209000;
    static constexpr int kDerecho = 505;

    explicit EditKardexCertificaciones(DmRecursos &dm, QWidget *parent = nullptr);

protected:
    void conectaDatos() override;

private:
    DmRecursos &m_dm;
    // The field names of the graders' controls, kept for the pairs below.
    std::vector<QByteArray> m_nombres;
    std::vector<std::pair<QWidget *, const char *>> m_controles;
};

// Opens the certification dialog for the history (one kept for the module's life).
bool abreEditKardexCertificaciones(DmRecursos &dm);
// Frees that dialog (before the module goes).
void liberaEditKardexCertificaciones();

} // namespace cardo
