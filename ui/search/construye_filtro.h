#pragma once

#include "foundation/date_time.h"
#include "ui/core/vela_dlg_modal.h"
#include "reportes/campo_master.h"

#include <QString>

#include <functional>
#include <map>

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace cardo {

class VelaSmartListBox;
class VelaSmartLists;
class PanelRangoFiltro;

// What the filter builder takes from the rest of the program; set once by the program.
struct FuentesFiltro final
{
    // The dictionary field search; a record with clasifi -1 when nothing was chosen.
    std::function<DiccionRecord(int entidad, bool conRelaciones)> escogeCampo;
    // The shell's search of an entity's codes: true with the chosen code.
    std::function<bool(int entidad, QString &llave)> buscaDialogo;
    // The session's active value of a kind, and its default date.
    std::function<QString(int tipo)> valorActivo;
    std::function<DateTime()> fechaDefault;
};

// The filter and condition builder: the user adds dictionary fields one by one, sets for each
// how it filters, and the builder joins their conditions with AND, in list order.
class ConstruyeFiltro : public VelaDlgModal
{
    Q_OBJECT
public:
    explicit ConstruyeFiltro(QWidget *parent = nullptr);
    ~ConstruyeFiltro() override;

    static void setFuentes(FuentesFiltro fuentes);

    void setEntidadActiva(int entidad) { m_entidad = entidad; }
    void setConRelaciones(bool on) { m_conRelaciones = on; }
    // Each item's condition preceded by " AND ", without the first four characters; empty for no
    // items. A condition with an OR goes in parentheses.
    QString filtro() const;

    // Adds a field as the field search gives it; false when it is no field or already listed.
    bool agregaCampo(const DiccionRecord &campo);
    void agregaFiltro();
    void borraFiltro();
    // The selected item; null when none.
    FiltroOpciones *seleccionado();

    VelaSmartListBox *lbFiltro() const { return m_lbFiltro; }
    QGroupBox *panel(TipoRango tipo) const;

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    void muestraItem(FiltroOpciones *item);
    void ocultaPaneles();

    int m_entidad = 0;
    bool m_conRelaciones = false;
    int m_siguienteId = 1;
    std::map<int, FiltroOpciones> m_items;

    VelaSmartListBox *m_lbFiltro;
    VelaSmartLists *m_smartList;
    QPushButton *m_agrega;
    QPushButton *m_borra;
    QLineEdit *m_formula;
    PanelRangoFiltro *m_panel;
};

// Shows the builder for the entity (-1 leaves the builder's own, 0); filtro receives the built condition in
// every case; true only when the user accepted.
bool editaFiltro(int entidad, QString &filtro, bool conRelaciones);

} // namespace cardo
