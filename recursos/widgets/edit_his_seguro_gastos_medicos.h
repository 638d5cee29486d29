#pragma once

#include "ui/forms/base_edicion.h"

#include <vector>

class QComboBox;
class QLabel;
class QTabWidget;
class QToolButton;

namespace cardo {

class DmRecursos;
class GrupoRadios;
class VelaDBKeyLookup;
class VelaKeyCombo;
class VelaLookupDataSet;
class VelaNumero;

// "Seguro de Gastos Médicos": one enrolment of the active employee, or of a child or spouse, in a
// validity of a company policy, with its certificate, dates, status, the cost split between the
// company and the employee and the cancellation. The checks and the save are the module's; the
// dialog fills the validity's dates, cost and order, the quotation and the split. An enrolment
// whose status is "Vencida" needs bit 32 besides the usual ones to be changed or deleted.
class EditHisSeguroGastosMedicos final : public BaseEdicion
{
    Q_OBJECT
public:
    static constexpr int kDerecho = 660;
    static constexpr int kBitVencidas = 32;
    static constexpr int kAyuda = 10020218;
    static constexpr int kStatusActiva = 0;
    static constexpr int kStatusVencida = 1;
    static constexpr int kStatusCancelada = 2;

    explicit EditHisSeguroGastosMedicos(DmRecursos &dm, QWidget *parent = nullptr);
    ~EditHisSeguroGastosMedicos() override;

    VelaDBKeyLookup *poliza() const { return m_poliza; }
    QLabel *numeroPoliza() const { return m_numero; }
    QComboBox *referencia() const { return m_referencia; }
    QLabel *vigencia() const { return m_vigencia; }
    GrupoRadios *asegurado() const { return m_asegurado; }
    GrupoRadios *tipo() const { return m_tipo; }
    QComboBox *pariente() const { return m_pariente; }
    VelaKeyCombo *status() const { return m_status; }
    QLabel *total() const { return m_total; }
    VelaNumero *costoEmpresa() const { return m_costoEmpresa; }
    QToolButton *buscaTabla() const { return m_buscaTabla; }
    QLabel *tablaElegida() const { return m_tabla; }
    QTabWidget *paginas() const { return m_paginas; }
    QWidget *paginaCancelacion() const { return m_cancelacion; }

    // The handlers of the controls, callable as the user's actions.
    void polizaSalida();
    void referenciaElegida();
    void statusElegido();
    void costoEmpresaSalida();
    void buscaTablaCotizacion();

protected:
    void conectaDatos() override;
    void showEvent(QShowEvent *event) override;
    void habilitaControles() override;
    void escribirCambios() override;
    bool puedeModificar(QString &mensaje) const override;
    bool puedeBorrar(QString &mensaje) const override;

private:
    struct Pariente
    {
        int relacion = 0;
        int folio = 0;
    };

    ClientDataSet &polizas() const;
    VelaLookupDataSet *catalogo(const char *nombre) const;
    bool enEdicion() const;
    void ponEnEdicion();
    bool esVencida() const;
    bool derecho(int bit) const;
    void llenaParientes();
    void habilitaParientes(bool habilitar);
    void llenaReferencias(const QString &codigo);
    void aplicaReferencia();
    void muestraVigencia(const QString &codigo, const QString &referencia);
    void muestraTotal();
    void muestraCostoEmpresa();
    void muestraModifico();
    void habilitaCancelacion(bool cancelada, bool limpia);
    void habilitaEditables(bool habilitar);
    void aseguradoElegido(int indice);
    void tipoElegido(int indice);
    void cambioCampo(const Field *campo);

    DmRecursos &m_dm;
    bool m_navegando = false;
    bool m_escribiendo = false;
    std::vector<QWidget *> m_controles;
    std::vector<QWidget *> m_editables;
    std::vector<Pariente> m_parientes;
    VelaDBKeyLookup *m_poliza;
    QLabel *m_numero;
    QComboBox *m_referencia;
    QLabel *m_vigencia;
    QLabel *m_condiciones;
    GrupoRadios *m_asegurado;
    GrupoRadios *m_tipo;
    QLabel *m_parienteLabel;
    QComboBox *m_pariente;
    VelaKeyCombo *m_status;
    QTabWidget *m_paginas;
    QWidget *m_costos;
    QWidget *m_cancelacion;
    QLabel *m_total;
    VelaNumero *m_costoEmpresa;
    QToolButton *m_buscaTabla;
    QLabel *m_tabla;
    QLabel *m_modifico;
    std::vector<QWidget *> m_camposCancelacion;
};

} // namespace cardo
