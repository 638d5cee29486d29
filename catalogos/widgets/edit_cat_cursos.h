#pragma once

#include "catalogos/widgets/ediciones_organizacion.h"
#include "ui/forms/base_edicion_renglon.h"

class QDialog;
class QLabel;
class QPushButton;

namespace cardo {

class DmCatalogos;
class VelaDBFecha;

// The course dialog: its header (code, active, folio, name), "Generales", two free texts, the
// revision history on "Revisiones" and the STPS data. A new course takes its first revision in
// the two revision fields; an existing course keeps its history on "Revisiones", which is shown
// only while those fields are locked. Moving to another course reloads the history unless the
// course or its history holds pending changes. The date of a revision is typed in an editor laid
// over its cell. "Ver Documento" opens the linked file only when it exists and is of an allowed
// document type; no program is ever run.
class EditCatCursos final : public BaseEdicionRenglon
{
    Q_OBJECT
public:
    explicit EditCatCursos(DmCatalogos &dm, QWidget *parent = nullptr);

    QWidget *control(const QString &campo) const { return m_controles.control(campo); }
    QLabel *etiqueta(const QString &campo) const;
    QWidget *paginaRevisiones() const { return tabla(); }
    QPushButton *seleccionarArchivo() const { return m_seleccionar; }
    QPushButton *verDocumento() const { return m_ver; }
    VelaDBFecha *editorFecha() const { return m_fecha; }
    bool insertandoCurso() const { return m_insertando; }
    bool revisionesVisibles() const;

    // Moves the revisions grid to its next editable column as Enter does (also asked by the
    // grid's neighbours through a signal).
    void siguienteColumnaRevisiones();
    void verDocumentoClick();

    // The file chooser of "Seleccionar archivo" (tests put their own): the chosen path or "".
    std::function<QString(const QString &actual)> eligeArchivo;

protected:
    void conectaDatos() override;
    void habilitaControles() override;
    void showEvent(QShowEvent *event) override;
    void agregar() override;
    void escribirCambios() override;
    void cancelarCambios() override;
    void enfocaPrimerControl() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void doLookup() override;

private:
    void datosCambiaron(const Field *campo);
    void habilitaStps();
    void colocaEditorFecha();
    void seleccionaArchivo();
    int columnaDe(const char *campo) const;

    DmCatalogos &m_dm;
    ControlesOrganizacion m_controles;
    std::vector<std::pair<QString, QLabel *>> m_etiquetas;
    QPushButton *m_seleccionar;
    QPushButton *m_ver;
    VelaDBFecha *m_fecha;
    QWidget *m_detalle1;
    QWidget *m_detalle2;
    QWidget *m_stps;
    bool m_insertando = false;
};

// Makes the dialogs of courses, the course calendar, teachers, cafeteria rules and inviters for their data
// sets; nullptr for another data set.
QDialog *creaDialogoCapacitacionCafeteria(DmCatalogos &dm, const QString &dataSet);

} // namespace cardo
