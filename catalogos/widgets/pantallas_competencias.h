#pragma once

#include "ui/tablas/pantalla_tabla.h"

namespace cardo {

class DmCatalogos;
class VelaKeyLookup;
class VelaLookupDataSet;

// The filter text that shows only the rows whose field holds the code (apostrophes doubled); an
// empty code gives a filter that no row passes.
QString filtroPorCodigo(const char *campo, const QString &codigo);

// The competencies or the competency groups, filtered by the type chosen above the grid (all of
// them with no type), or the functions matrix, which always shows only the rows of the group chosen
// above it (none without a group). The modify test of the two catalogues asks only the consult
// right: their dialogs apply the rights to the changes themselves.
class PantallaCompetencias final : public PantallaTabla
{
    Q_OBJECT
public:
    enum class Tipo { Competencias, Grupos, MatrizFunciones };

    PantallaCompetencias(DmCatalogos &dm, ConfigPantallaTabla config, Tipo tipo, QWidget *parent = nullptr);
    VelaKeyLookup *selector() const { return m_selector; }
    Tipo tipo() const { return m_tipo; }
    // Applies the chooser's filter to the screen's data set.
    void filtra();

protected:
    void conectaDatos() override;
    void refrescaDatos() override;
    void desconectaDatos() override;
    void agregar() override;
    bool puedeModificar(QString &mensaje) const override;

private:
    VelaLookupDataSet *catalogoSelector() const;

    DmCatalogos &m_dm;
    Tipo m_tipo;
    VelaKeyLookup *m_selector;
};

PantallaTabla *creaPantallaCompetencias(DmCatalogos &dm, const QString &clase, ConfigPantallaTabla &config,
                                        QWidget *owner);

} // namespace cardo
