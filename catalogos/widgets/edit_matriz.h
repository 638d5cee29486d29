#pragma once

#include "catalogos/widgets/capacitacion_dialogos.h"
#include "ui/forms/base_edicion.h"

class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace cardo {

class DmCatalogos;
class VelaDBKeyLookup;

// A row of the training matrix, seen from its course ("Matriz de Entrenamiento": the position
// chosen) or from its position ("Matriz por Puesto": the course chosen), with the seniority days,
// optional flag, re-programming and, when the company programs by an extra criterion (global 125
// above 0), "Programar A:" for all values or the listed ones. On OK a row for all values loses its
// list.
class EditMatriz final : public BaseEdicion
{
    Q_OBJECT
public:
    explicit EditMatriz(DmCatalogos &dm, QWidget *parent = nullptr);

    QLabel *fijo() const { return m_fijo; }
    VelaDBKeyLookup *llave() const { return m_llave; }
    QGroupBox *programacion() const { return m_programacion; }
    QRadioButton *todos() const { return m_todos; }
    QRadioButton *algunos() const { return m_algunos; }
    QPushButton *modificarLista() const { return m_modificar; }
    QWidget *control(const QString &campo) const;
    // The height at 96 pixels per inch, with and without the programming group.
    static int altoBase(bool conProgramacion) { return conProgramacion ? 382 : 275; }
    // The height asked at the last showing (the base scaled to the screen); the layout's minimum
    // wins when the fonts need more.
    int altoPedido() const { return m_altoPedido; }

protected:
    void conectaDatos() override;
    void escribirCambios() override;
    void showEvent(QShowEvent *event) override;

private:
    void aplicaVista(bool porCurso);
    void muestraRenglon();
    void ponLista(bool algunos);

    DmCatalogos &m_dm;
    bool m_porCurso = true;
    int m_altoPedido = 0;
    QLabel *m_etiquetaFijo;
    QLabel *m_fijo;
    QLabel *m_etiquetaLlave;
    VelaDBKeyLookup *m_llave;
    std::vector<QWidget *> m_controles;
    QGroupBox *m_programacion;
    QRadioButton *m_todos;
    QRadioButton *m_algunos;
    QPushButton *m_modificar;
};

// The criterion values of a training-matrix row (global 125).
class CatEntNivel final : public ListaCriteriosMatriz
{
    Q_OBJECT
public:
    explicit CatEntNivel(DmCatalogos &dm, QWidget *parent = nullptr);
};

} // namespace cardo
