#pragma once

#include "settings/widgets/base_global.h"
#include "settings/widgets/sist_suscripcion_roles_notificacion.h"
#include "settings/widgets/campo_edit.h"
#include "settings/widgets/edit_fecha_limite.h"

#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class QPushButton;

namespace cardo {

class DatosSistema;
class DmBaseGlobal;
class ServidorNotificaciones;
class ServidorSeguridad;
class VelaTextBox;

// The screen from which every settings page of the open company is reached: the company's name,
// RFC and INFONAVIT number in a header and one large button per page. Each page is created on
// its button, shown modally when the user may view it, and freed.
class SistGlobales final : public QWidget
{
    Q_OBJECT
public:
    // The buttons, in the order of the bar.
    enum Boton : quint8 {
        bIdentificacion,
        bAreas,
        bCamposAdicionales,
        bRecursosHumanos,
        bNomina,
        bAsistencia,
        bImss,
        bCapacitacion,
        bVariablesGlobales,
        bEmpleados,
        bCafeteria,
        bSupervisores,
        bReportesEmail,
        bSeguridad,
        bBitacora,
        bBloqueoAsistencia,
        bAccesoSistema,
        bListaDispositivos,
        bVarEridu,
        bTimbrado,
        bNotificaciones,
    };
    static constexpr int kNumBotones = bNotificaciones + 1;
    using CreaPagina = std::function<std::unique_ptr<BaseGlobal>()>;

    SistGlobales(DmBaseGlobal &global, BaseGlobal::TieneDerecho tieneDerecho, QWidget *parent = nullptr);

    // The pages of this library are known to the screen; the others are handed in by the program
    // that has them. A button without a page is disabled.
    void setPagina(Boton boton, CreaPagina crea);
    // The payroll page, which names its tax concepts by the session's default year.
    void setYearDefault(int yearDefault);
    // The global variables page, which sends the descriptions through this function.
    void setProcesaDescripciones(std::function<void(const OleVariant &)> procesa);
    // The attendance-lock page: the limit date's sources, and what runs after the date changed.
    void setFuentesFechaLimite(EditFechaLimite::Fuentes fuentes, std::function<void()> alCambiarFecha);
    // The system-access page, over the roles of the system (code and name).
    void setRolesSistema(std::function<QList<QPair<QString, QString>>()> roles);
    // The security page, over the session's password rules.
    void setServidorSeguridad(ServidorSeguridad &servidor);
    // The notifications page, over the session's notification values; its "Roles" opens the
    // choice of the notified roles over the sources given (none: it only warns).
    void setServidorNotificaciones(ServidorNotificaciones &servidor,
                                   SistSuscripcionRolesNotificacion::Fuentes roles = {});
    // The additional-fields configuration, run once the user may view it.
    void setCamposAdicionales(std::function<void()> configura);
    // The pages kept in the system data: the device list, the self-service configuration and the
    // additional fields (their lookup fields over the tables of entidad). alCambiarCampos runs
    // after the additional fields were saved.
    // Where the pages' lookups of the lookup tables find their data sets.
    void setBuscaTabla(BaseGlobal::BuscaTabla busca) { m_buscaTabla = std::move(busca); }
    void setDatosSistema(DatosSistema &sistema, CampoEdit::EntidadLookup entidad,
                         std::function<void()> alCambiarCampos = {});
    // After the org-level names or the attendance lock were saved.
    void setAlCambiarNiveles(std::function<void()> alCambiar) { m_alCambiarNiveles = std::move(alCambiar); }
    void setAlCambiarBloqueo(std::function<void()> alCambiar) { m_alCambiarBloqueo = std::move(alCambiar); }

    QPushButton *boton(Boton b) const { return m_botones.at(b); }
    int helpContext() const { return 60651; }

    // Shows the company's name, RFC and INFONAVIT number.
    void conecta();
    void refresca() {}
    // Shows the page when the user may view it and gives its last action (2 saved, 4 cancelled);
    // otherwise tells the user and gives 4.
    int abreGlobal(BaseGlobal &pagina);
    // What a button does.
    void pulsa(Boton b);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void camposAdicionales();

    DmBaseGlobal &m_global;
    BaseGlobal::TieneDerecho m_tieneDerecho;
    BaseGlobal::BuscaTabla m_buscaTabla;
    std::array<QPushButton *, kNumBotones> m_botones{};
    std::array<CreaPagina, kNumBotones> m_paginas;
    std::function<void()> m_camposAdicionales;
    std::function<void()> m_alCambiarNiveles;
    std::function<void()> m_alCambiarBloqueo;
    VelaTextBox *m_razonSocial;
    VelaTextBox *m_rfc;
    VelaTextBox *m_infonavit;
};

} // namespace cardo
