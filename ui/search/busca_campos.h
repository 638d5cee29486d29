#pragma once

#include "ui/core/vela_dlg_modal.h"
#include "reportes/diccion_record.h"

#include <memory>

class QButtonGroup;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace cardo {

class ClientDataSet;
class DiccionarioBusqueda;
class VelaGrid;

// The field search "Diccionario de Datos": a dictionary field found by its name or title ("Por
// Campo") or picked among the fields of an entity and its related entities ("Por Tabla").
class BuscaCampos : public VelaDlgModal
{
    Q_OBJECT
public:
    explicit BuscaCampos(QWidget *parent = nullptr);
    ~BuscaCampos() override;

    void setDiccionario(const DiccionarioBusqueda *diccionario) { m_diccionario = diccionario; }
    int entidad() const { return m_entidad; }
    void setEntidad(int entidad) { m_entidad = entidad; }
    void setTodos(bool on) { m_todos = on; }
    void setConRelaciones(bool on) { m_conRelaciones = on; }
    const DiccionRecord &resultado() const { return m_resultado; }

    QTabWidget *paginas() const { return m_paginas; }
    QLineEdit *nombreEdit() const { return m_nombreEdit; }
    QRadioButton *porNombre() const { return m_porNombre; }
    QPushButton *buscarBtn() const { return m_buscarBtn; }
    QComboBox *entidadesCombo() const { return m_entidadesCombo; }
    QRadioButton *descripciones() const { return m_descripciones; }
    VelaGrid *gridPorCampo() const { return m_gridPorCampo; }
    VelaGrid *gridPorTabla() const { return m_gridPorTabla; }

    void buscar();
    void accept() override;
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool enterEsDelControl(const QWidget *widget) const override;

private:
    void cargaTabla();
    static void muestraColumnas(VelaGrid *grid, ClientDataSet &datos, bool conTabla);

    const DiccionarioBusqueda *m_diccionario = nullptr; // not owned
    int m_entidad = 0;
    bool m_todos = false;
    bool m_conRelaciones = false;
    DiccionRecord m_resultado;
    std::unique_ptr<ClientDataSet> m_porCampo;
    std::unique_ptr<ClientDataSet> m_porTabla;
    QString m_tablaActual;
    QTabWidget *m_paginas;
    QLineEdit *m_nombreEdit;
    QRadioButton *m_porNombre;
    QRadioButton *m_porDescripcion;
    QPushButton *m_buscarBtn;
    VelaGrid *m_gridPorCampo;
    QComboBox *m_entidadesCombo;
    QWidget *m_mostrar;
    QRadioButton *m_codigos;
    QRadioButton *m_descripciones;
    VelaGrid *m_gridPorTabla;
};

// The field search; the result has clasifi -1 when nothing was chosen. Entity -1 keeps the last
// one.
DiccionRecord buscaCampoDiccionario(const DiccionarioBusqueda &diccionario, int entidad, bool todos,
                                    bool conRelaciones);
// The field search turned into the text of a formula: TABLE.FIELD, the description formula of a
// coded field, or nothing.
QString escogeCampoFormula(const DiccionarioBusqueda &diccionario, int entidad, bool conRelaciones);

} // namespace cardo
