#pragma once

#include "reportes/campo_master.h"
#include "reportes/diccion_record.h"
#include "ui/core/vela_dlg_modal.h"

#include <QStringList>

#include <functional>
#include <vector>

class QLineEdit;
class QListWidget;
class QPushButton;

namespace cardo {

class PanelCampoListado;

// The items printed in a group's header or footer: dictionary fields, free formulas and blank
// separator lines, each with title, formula, mask, width and data type. The dialog works on a copy
// of the caller's items: the caller's list changes only with OK, so Cancel leaves it exactly as it
// was, whatever was added, removed or edited.
class PropGrupos final : public VelaDlgModal
{
    Q_OBJECT
public:
    explicit PropGrupos(QWidget *parent = nullptr);
    ~PropGrupos() override;

    void setLista(std::vector<CampoListado> lista);
    const std::vector<CampoListado> &lista() const { return m_lista; }
    void setEntidad(int entidad) { m_entidad = entidad; }
    void setParametros(QStringList parametros) { m_parametros = std::move(parametros); }

    // The dictionary's field chooser and the formula builder.
    std::function<DiccionRecord(int entidad)> escogeCampo;
    std::function<bool(int entidad, QString &formula, const QStringList &parametros)> editaFormula;

    void agregaCampo();
    void agregaFormula();
    void agregaRenglon();
    void borraCampo();

    QListWidget *lbCampos() const { return m_lbCampos; }
    QLineEdit *tituloCampo() const;
    QLineEdit *anchoCampo() const;
    QPushButton *borraBtn() const { return m_borra; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void muestra(int fila);
    void refresca(int fila);

    std::vector<CampoListado> m_lista;
    int m_entidad = 0;
    QStringList m_parametros;

    QListWidget *m_lbCampos;
    PanelCampoListado *m_panel;
    QPushButton *m_bFormula;
    QPushButton *m_borra;
};

// Opens the dialog over a copy of the items; on OK the list receives the dialog's items.
bool editaPropiedadesGrupo(int entidad, const QString &caption, std::vector<CampoListado> &lista,
                           const QStringList &parametros,
                           const std::function<DiccionRecord(int entidad)> &escogeCampo,
                           const std::function<bool(int, QString &, const QStringList &)> &editaFormula);

} // namespace cardo
