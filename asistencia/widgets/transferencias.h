#pragma once

#include "ui/forms/base_asistencia.h"

#include <vector>

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace cardo {

class DmAsistencia;
class VelaDBKeyLookup;
class VelaFecha;
class VelaKeyLookup;

// "Transferencias": the cost-centre transfers that the filter panel keeps, read-only, over the
// active payroll period at first. The filter goes to the data module as its transfers' parameter
// list. Without a cost level (setting 294) the screen does not open.
class CosteoTransferencias final : public BaseAsisConsulta
{
    Q_OBJECT
public:
    static constexpr int kAyuda = 10020000;
    static constexpr int kDerecho = 631;
    CosteoTransferencias(DmAsistencia &dm, PuertaTarjeta puerta, QWidget *parent = nullptr);
    static QString clase() { return QStringLiteral("CosteoTransferencias"); }

    VelaFecha *fechaIni() const { return m_fechaIni; }
    VelaFecha *fechaFin() const { return m_fechaFin; }
    QCheckBox *soloNegativos() const { return m_soloNegativos; }
    VelaKeyLookup *origen() const { return m_origen; }
    VelaKeyLookup *destino() const { return m_destino; }
    VelaKeyLookup *motivo() const { return m_motivo; }
    QRadioButton *tipo(int indice) const { return m_tipos.at(std::size_t(indice)); }
    QRadioButton *globales(int indice) const { return m_globales.at(std::size_t(indice)); }
    QPushButton *filtrar() const { return m_filtrar; }

protected:
    void conectaDatos() override;
    void refrescaDatos() override;
    void agregar() override;
    void borrar() override;
    void modificar() override;
    void showEvent(QShowEvent *event) override;

private:
    void cargaParametros();
    void ajustaColumnas();

    DmAsistencia &m_dm;
    VelaFecha *m_fechaIni;
    VelaFecha *m_fechaFin;
    QCheckBox *m_soloNegativos;
    VelaKeyLookup *m_origen;
    VelaKeyLookup *m_destino;
    VelaKeyLookup *m_motivo;
    std::vector<QRadioButton *> m_tipos;
    std::vector<QRadioButton *> m_globales;
    QPushButton *m_filtrar;
    bool m_mostrada = false;
};

// "Transferencias": one transfer, its origin worked out by the data module, and its approval. It
// stays open when the list empties, so that adding goes on after each save.
class EditCosteoTransferencias final : public BaseAsisEdicion
{
    Q_OBJECT
public:
    static constexpr int kAyuda = 10020001;
    EditCosteoTransferencias(DmAsistencia &dm, PuertaTarjeta puerta, QWidget *parent = nullptr);
    ~EditCosteoTransferencias() override;

    QLabel *lbOrigen() const { return m_lbOrigen; }
    QLabel *lbDestino() const { return m_lbDestino; }
    QCheckBox *global() const { return m_global; }

protected:
    void conectaDatos() override;

private:
    void muestraGlobal();

    DmAsistencia &m_dm;
    QLabel *m_lbOrigen;
    QLabel *m_lbDestino;
    QCheckBox *m_global;
};

// Adds the transfer dialog to the module's dialogs (after instalaDialogosAsistencia).
void instalaDialogoTransferencias(DmAsistencia &dm, PuertaTarjeta puerta);

} // namespace cardo
