#pragma once

#include "ui/tablas/pantalla_tabla.h"

class QCheckBox;
class QPushButton;

namespace cardo {

class DmCatalogos;
class VelaKeyLookup;
class VelaLookupDataSet;

// The prerequisites of the course chosen above the grid. Connecting with no course chosen takes
// the course under the cursor of the courses catalogue; a course chosen reads its prerequisites;
// adding needs a chosen course.
class PantallaPrerequisitos final : public PantallaTabla
{
    Q_OBJECT
public:
    PantallaPrerequisitos(DmCatalogos &dm, ConfigPantallaTabla config, QWidget *parent = nullptr);
    VelaKeyLookup *curso() const { return m_curso; }

protected:
    void conectaDatos() override;
    void desconectaDatos() override;
    bool puedeAgregar(QString &mensaje) const override;

private:
    void seleccionaCurso();

    DmCatalogos &m_dm;
    VelaKeyLookup *m_curso;
};

// The training matrix seen from one course (its positions, with "Agregar Puestos") or from one
// position (its courses), and the certification matrix seen from one certification (its
// positions, with "Agregar Puestos") or from one position. The chooser above the grid is the
// screen's own: the matrix is read for its key and new rows take that key, whatever another
// screen does with the catalogue's cursor.
class PantallaMatriz final : public PantallaTabla
{
    Q_OBJECT
public:
    enum class Vista { CursoPuestos, PuestoCursos, CertificacionPuestos, PuestoCertificaciones };

    PantallaMatriz(DmCatalogos &dm, ConfigPantallaTabla config, Vista vista, QWidget *parent = nullptr);
    VelaKeyLookup *llave() const { return m_llave; }
    // "Agregar Puestos"; nullptr on the views from a position.
    QPushButton *agregarPuestos() const { return m_agregarPuestos; }
    Vista vista() const { return m_vista; }

protected:
    void conectaDatos() override;
    void refrescaDatos() override;
    void desconectaDatos() override;
    void agregar() override;
    void modificar() override;
    void borrar() override;

private:
    bool esDeCursos() const { return m_vista == Vista::CursoPuestos || m_vista == Vista::PuestoCursos; }
    bool desdePuesto() const
    {
        return m_vista == Vista::PuestoCursos || m_vista == Vista::PuestoCertificaciones;
    }
    VelaLookupDataSet &catalogo() const;
    // Tells the data module which view and key this screen shows.
    void fijaVista();
    void agregaPuestos();

    DmCatalogos &m_dm;
    Vista m_vista;
    VelaKeyLookup *m_llave;
    QPushButton *m_agregarPuestos = nullptr;
};

// The training screens of the catalogue kit's table that add widgets of their own; nullptr for
// another registry class.
PantallaTabla *creaPantallaCapacitacion(DmCatalogos &dm, const QString &clase, ConfigPantallaTabla &config,
                                        QWidget *owner);

} // namespace cardo
