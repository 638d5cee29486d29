#pragma once

#include "ui/forms/base_edicion.h"
#include "ui/forms/base_grid_lectura.h"

class QLabel;
class QPushButton;
class QTabWidget;

namespace cardo {

class CheckTabla;
class DmRecursos;
class VelaDBEdit;
class VelaDBFecha;
class VelaDBKeyCombo;
class VelaDBNumero;
class VelaDBTextBox;

// "Historial Pagos IMSS": the IMSS payments calculated for the active employee, by registration,
// year and month; read-only.
class HisPagosIMSS final : public BaseGridLectura
{
    Q_OBJECT
public:
    static constexpr int kAyuda = 10137;
    static constexpr int kDerecho = 22;

    explicit HisPagosIMSS(DmRecursos &dm, QWidget *parent = nullptr);
    static QString clase() { return QStringLiteral("HisPagosIMSS"); }

protected:
    void conectaDatos() override;
    void refrescaDatos() override;
    bool puedeAgregar(QString &mensaje) const override;
    bool puedeBorrar(QString &mensaje) const override;
    bool puedeModificar(QString &mensaje) const override;
    void showEvent(QShowEvent *event) override;

private:
    DmRecursos &m_dm;
    bool m_sumatoria = false;
};

// "Historial de Crédito Infonavit": the movements of the active employee's housing credit; add and
// modify open the movement dialog through the data module, delete deletes the movement.
class HisCreInfonavit final : public BaseGridLectura
{
    Q_OBJECT
public:
    static constexpr int kAyuda = 362000;
    static constexpr int kDerecho = 595;

    explicit HisCreInfonavit(DmRecursos &dm, QWidget *parent = nullptr);
    static QString clase() { return QStringLiteral("HisCreInfonavit"); }

protected:
    void conectaDatos() override;
    void refrescaDatos() override;
    void agregar() override;
    void borrar() override;
    void modificar() override;
    void showEvent(QShowEvent *event) override;

private:
    DmRecursos &m_dm;
    bool m_sumatoria = false;
};

// "Crédito Infonavit": one movement of the credit, with which fields apply to its type, a note
// and an attached document. The document opens only through the module's document routine, which
// refuses any type the desktop may not open.
class EditHisCreInfonavit final : public BaseEdicion
{
    Q_OBJECT
public:
    static constexpr int kAyuda = 36200;
    static constexpr int kDerecho = 595;

    explicit EditHisCreInfonavit(DmRecursos &dm, QWidget *parent = nullptr);

    VelaDBKeyCombo *tipo() const { return m_tipo; }
    VelaDBFecha *fecha() const { return m_fecha; }
    QLabel *fechaLabel() const { return m_fechaLabel; }
    VelaDBFecha *fechaSua() const { return m_fechaSua; }
    VelaDBFecha *otorgamiento() const { return m_otorgamiento; }
    VelaDBEdit *credito() const { return m_credito; }
    VelaDBKeyCombo *tipoDescuento() const { return m_tipoDescuento; }
    VelaDBNumero *tasa() const { return m_tasa; }
    CheckTabla *disminucion() const { return m_disminucion; }
    QLabel *documento() const { return m_documento; }
    QPushButton *verDocumento() const { return m_ver; }
    QPushButton *borrarDocumento() const { return m_borrarDoc; }
    QPushButton *insertarDocumento() const { return m_insertar; }
    QPushButton *modificarDocumento() const { return m_modificarDoc; }

    // Which controls apply to a movement type (and to the record's state).
    void habilitaPorTipo(int tipo);
    void muestraDocumento();

protected:
    void conectaDatos() override;
    void cancelarCambios() override;

private:
    int tipoActual() const;
    void habilitaDisminucion(int tipo);
    void asignaMascaraDescuento();
    void tipoCambiado();
    void fechaCambiada();
    void tipoDescuentoCambiado();
    void borraDocumento();
    QString nombreDocumento() const;
    void cargaDocumentoCredito(bool agregando);
    void insertaDocumento();
    void modificaDocumento();

    DmRecursos &m_dm;
    QTabWidget *m_paginas;
    VelaDBKeyCombo *m_tipo;
    QLabel *m_tipoLabel;
    VelaDBFecha *m_fecha;
    QLabel *m_fechaLabel;
    VelaDBFecha *m_fechaSua;
    QLabel *m_fechaSuaLabel;
    VelaDBFecha *m_otorgamiento;
    QLabel *m_otorgamientoLabel;
    VelaDBEdit *m_credito;
    QLabel *m_creditoLabel;
    VelaDBKeyCombo *m_tipoDescuento;
    QLabel *m_tipoDescuentoLabel;
    VelaDBNumero *m_tasa;
    QLabel *m_tasaLabel;
    CheckTabla *m_disminucion;
    QLabel *m_disminucionLabel;
    VelaDBEdit *m_comenta;
    VelaDBTextBox *m_modifico;
    VelaDBTextBox *m_modificado;
    VelaDBEdit *m_nota;
    QLabel *m_documento;
    QLabel *m_tipoDocumento;
    QPushButton *m_insertar;
    QPushButton *m_ver;
    QPushButton *m_borrarDoc;
    QPushButton *m_modificarDoc;
    bool m_ajustando = false;
};

// Makes the credit history's modify open the dialog above (one kept for the module's life).
void instalaEdicionCreditoInfonavit(DmRecursos &dm);
void liberaEdicionCreditoInfonavit();

} // namespace cardo
