#pragma once

#include "ui/core/vela_dlg_modal.h"
#include "ui/forms/base_edicion.h"

#include <utility>
#include <vector>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;

namespace cardo {

class DataSource;
class DmCatalogos;
class EditaTabla;
class VelaDBKeyCombo;
class VelaGrid;
class VelaLookupDataSet;

// The subfactor dialog's tab "Escala": the levels of the subfactor (number, code, name, points)
// with the buttons that add, delete, modify and move them; open only while the subfactor exists.
// Adding, deleting and moving need the template in design.
void agregaEscalaSubfactor(DmCatalogos &dm, EditaTabla &dialogo);

// The level dialog's colour box (VN_COLOR): choosing a colour puts the row in edit and stores it;
// the box follows the row's colour as the data set moves, except while the row is edited.
void agregaColorNivel(EditaTabla &dialogo);

// The template dialog's status: a template that already has valuations cannot go back to
// design; choosing it puts the stored status back in the combo and says why.
void agregaStatusPlantilla(EditaTabla &dialogo);
// "Seleccionar Nivel de Subfactor": the levels of the lookup (filtered as the caller asks) with
// their descriptions; OK or a double click takes the selected level's number.
class BusquedaValNiveles final : public VelaDlgModal
{
    Q_OBJECT
public:
    explicit BusquedaValNiveles(QWidget *parent = nullptr);
    // The levels, the filter and the number to stand on when shown (0: the first).
    void prepara(VelaLookupDataSet &niveles, const QString &filtro, int orden);
    // The number of the level taken with OK; 0 when none.
    int orden() const { return m_orden; }
    VelaGrid *grid() const { return m_grid; }
    void accept() override;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    VelaLookupDataSet *m_niveles = nullptr;
    QString m_filtro;
    int m_orden = 0;
    int m_buscado = 0;
    VelaGrid *m_grid;
    QPlainTextEdit *m_descripcion;
    QPlainTextEdit *m_ingles;
};

// The level search of a lookup over the levels (cdsPuntosNivel's search): true on OK with a level,
// its number as the key and its description.
bool buscaValNivel(VelaLookupDataSet &niveles, const QString &filtro, QString &llave, QString &descripcion);

// The colours the box offers: the value stored (a colour as 0x00BBGGRR) and its name.
const std::vector<std::pair<int, const char *>> &coloresNivel();

// The step-by-step valuation of a position: one page per answer (the subfactor, its factor, the
// chosen level of its scale, the points and the observations) and a summary with the status,
// the totals, the grade and the period. Siguiente and Anterior move between the answers; past
// the last one the summary shows the totals of the answers given.
class EditCatValuaciones final : public BaseEdicion
{
    Q_OBJECT
public:
    static constexpr int kDerecho = 534;
    static constexpr int kAyuda = 341000;
    explicit EditCatValuaciones(DmCatalogos &dm, QWidget *parent = nullptr);

    QComboBox *nivel() const { return m_nivel; }
    QPushButton *siguiente() const { return m_siguiente; }
    QPushButton *anterior() const { return m_anterior; }
    QPushButton *recalculo() const { return m_recalculo; }
    VelaDBKeyCombo *status() const { return m_status; }
    QLabel *total() const { return m_total; }
    QLabel *respuestas() const { return m_respuestas; }
    bool enResumen() const;

protected:
    void conectaDatos() override;
    void showEvent(QShowEvent *event) override;

private:
    void muestraRespuesta();
    void avanza();
    void retrocede();
    void muestraResumen();
    void eligeNivel(int indice);
    void revisaStatus();

    DmCatalogos &m_dm;
    DataSource *m_fuentePuntos;
    std::vector<QWidget *> m_controles;
    std::vector<QWidget *> m_controlesPuntos;
    QStackedWidget *m_paginas = nullptr;
    QLabel *m_orden = nullptr;
    QLabel *m_factor = nullptr;
    QLabel *m_subfactor = nullptr;
    QLabel *m_puntos = nullptr;
    QComboBox *m_nivel = nullptr;
    QPlainTextEdit *m_descFactor = nullptr;
    QPlainTextEdit *m_descSubfactor = nullptr;
    VelaDBKeyCombo *m_status = nullptr;
    QLabel *m_usuario = nullptr;
    QLabel *m_total = nullptr;
    QLabel *m_respuestas = nullptr;
    QPushButton *m_recalculo = nullptr;
    QPushButton *m_anterior = nullptr;
    QPushButton *m_siguiente = nullptr;
    int m_numFinales = 0;
    double m_totalPuntos = 0;
    bool m_mostrando = false;
};

// The valuation dialogs of the catalogs module by data set name; nullptr for another.
QDialog *creaDialogoValuacion(DmCatalogos &dm, const QString &dataSet);

} // namespace cardo
