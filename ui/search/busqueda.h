#pragma once

#include "ui/core/vela_dlg_modal.h"

#include <QString>

#include <utility>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace cardo {

class Field;
class VelaGrid;
class VelaLookupDataSet;

// The search over a code table: a grid of code and description that a typed text, the active
// switch and the caller's filter narrow down. OK takes the current row's code; closing in any
// way leaves the table unfiltered on its current row.
class Busqueda : public VelaDlgModal
{
    Q_OBJECT
public:
    explicit Busqueda(QWidget *parent = nullptr);
    ~Busqueda() override;

    VelaLookupDataSet *dataset() const { return m_dataset; }
    void setDataset(VelaLookupDataSet *dataset) { m_dataset = dataset; }
    const QString &filtro() const { return m_filtro; }
    // Kept in parentheses; a blank text is kept empty.
    void setFiltro(const QString &filtro);
    const QString &codigo() const { return m_codigo; }
    void setCodigo(const QString &codigo) { m_codigo = codigo; }
    void setShowModificar(bool on) { m_showModificar = on; }
    void setFiltroActivos(bool on) { m_filtroActivos = on; }
    void setFiltroConfidencialidad(bool on) { m_filtroConfidencialidad = on; }
    // The number compared with an integer key when the search text is not a number.
    int iDefault = 0;

    QLineEdit *pista() const { return m_pista; }
    QCheckBox *mostrarActivos() const { return m_mostrarActivos; }
    QPushButton *filtrar() const { return m_filtrar; }
    QPushButton *refrescar() const { return m_refrescar; }
    QPushButton *modificar() const { return m_modificar; }
    VelaGrid *grid() const { return m_grid; }

    // The filter text of the table for the caller's filter, a search text and the active switch.
    static QString textoFiltro(const VelaLookupDataSet &dataset, const QString &filtro, const QString &texto,
                               bool soloActivos, int iDefault);
    // A row passes when the user's levels are empty, the table has no level field, or the row's
    // levels share one with the user's.
    static bool pasaConfidencialidad(VelaLookupDataSet &dataset);

    void aplicaFiltro();

protected:
    // For descendants: a caption of their own, more columns after the two, and the description
    // column's minimum width.
    void setCaptionFijo(const QString &caption) { m_captionFijo = caption; }
    void setColumnasExtra(std::vector<std::pair<QString, QString>> columnas)
    {
        m_extras = std::move(columnas);
    }
    void setAnchoDescripcion(int ancho) { m_anchoDescripcion = ancho; }

    void showEvent(QShowEvent *event) override;
    void done(int result) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool enterEsDelControl(const QWidget *widget) const override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void quitaFiltro();
    void actualizaBotones();
    void conecta();
    void escoge();
    void agregaModifica();
    void refresca();
    void textoCambio(const QString &texto);
    void enterEnPista();

    VelaLookupDataSet *m_dataset = nullptr; // not owned
    QString m_filtro;
    QString m_codigo;
    bool m_showModificar = false;
    bool m_filtroActivos = false;
    bool m_filtroConfidencialidad = false;
    QLineEdit *m_pista;
    QLabel *m_pistaLbl;
    QCheckBox *m_mostrarActivos;
    QPushButton *m_filtrar;
    QPushButton *m_refrescar;
    QPushButton *m_modificar;
    VelaGrid *m_grid;
    // The column captions of the table's fields while the grid shows them, to put back.
    std::vector<std::pair<Field *, QString>> m_etiquetas;
    QString m_captionFijo;
    std::vector<std::pair<QString, QString>> m_extras;
    int m_anchoDescripcion = 409;
};

// Shows a search form already set up over dataset (caller's filter and code set here); true on
// OK with the chosen code and its description.
bool ejecutaBusqueda(Busqueda &forma, VelaLookupDataSet &dataset, const QString &filtro, QString &codigo,
                     QString &descripcion);
// Shows the search over dataset; true on OK with the chosen code and its description, which stay
// as they were otherwise.
bool muestraBusqueda(VelaLookupDataSet &dataset, const QString &filtro, QString &codigo, QString &descripcion,
                     bool showModificar, bool filtroActivos, bool filtroConfidencialidad);

} // namespace cardo
