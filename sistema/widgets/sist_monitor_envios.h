#pragma once

#include "foundation/vela_params.h"
#include "ui/core/vela_dlg_modal.h"
#include "ui/forms/base_grid_lectura.h"

#include <QDate>

#include <functional>

class QComboBox;
class QDateEdit;
class QPushButton;

namespace cardo {

class DmSistema;
class VelaGrid;

// The screens that follow the scheduled sendings of the open company, filtered by dates and a
// status or kind ("Todos" sends -1): "Solicitudes de envíos programados" (the run requests, a
// pending one cancelled), "Bitácora de Reportes Email" (the sendings' log) and "Bitácora de
// correos" (the e-mails sent). Nothing is added or deleted; a row's detail opens on edit.
class SistMonitorEnvios final : public BaseGridLectura
{
    Q_OBJECT
public:
    enum class Tipo { Solicitudes, BitacoraReportes, BitacoraCorreos };
    static QString clase(Tipo tipo);
    SistMonitorEnvios(DmSistema &dm, Tipo tipo, std::function<QDate()> fechaDefault,
                      QWidget *parent = nullptr);

    QDateEdit *fechaInicial() const { return m_inicial; }
    QDateEdit *fechaFinal() const { return m_final; }
    QComboBox *filtro() const { return m_filtro; }
    QPushButton *refrescar() const { return m_refrescar; }
    QPushButton *cancelarEnvio() const { return m_cancelar; }
    const VelaParams &parametros() const { return m_parametros; }
    void cancelarEnvioClick();
    // The shell tells the screen when the focus goes into the navigation (search box, trees) or
    // out of it: the sendings' log makes its refresh button the default one only outside it.
    Q_INVOKABLE void focoNavegacion(bool enNavegacion);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void conectaDatos() override;
    void refrescaDatos() override;
    void despuesConectar() override;
    bool puedeAgregar(QString &mensaje) const override;
    bool puedeBorrar(QString &mensaje) const override;
    bool puedeModificar(QString &mensaje) const override;
    void modificar() override;

private:
    ClientDataSet &datos();
    void lee();
    void actualizaCancelar();

    DmSistema &m_dm;
    Tipo m_tipo;
    VelaParams m_parametros;
    QDateEdit *m_inicial;
    QDateEdit *m_final;
    QComboBox *m_filtro;
    QPushButton *m_refrescar;
    QPushButton *m_cancelar = nullptr;
};

// The detail of the current row of a monitor screen: a request with its log lines, a log line,
// or an e-mail.
class DetalleEnvio final : public VelaDlgModal
{
    Q_OBJECT
public:
    DetalleEnvio(DmSistema &dm, SistMonitorEnvios::Tipo tipo, QWidget *parent = nullptr);
    // The request's log lines.
    VelaGrid *bitacora() const { return m_bitacora; }
    // The text shown for a field.
    QString valor(const QString &campo) const;

private:
    VelaGrid *m_bitacora = nullptr;
};

} // namespace cardo
