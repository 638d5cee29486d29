#pragma once

#include "ui/forms/base_edicion.h"

class QLabel;

namespace cardo {

class DmRecursos;
class VelaClientDataSet;
class VelaDBEdit;
class VelaDBFecha;
class VelaDBKeyLookup;
class VelaDBTextBox;

// The edit dialog of one competency row of the active employee: the competency (a key lookup on
// the competencies catalogue), its level (a key lookup on the levels of that competency only), the
// date, the comment and, read only, the start of the revision the row was stamped with and the
// user who saved it. The two concrete dialogs differ only in their data set, date field and
// captions.
class EditHisCompetenciaBase : public BaseEdicion
{
    Q_OBJECT
public:
    static constexpr int kDerecho = 694;

    ~EditHisCompetenciaBase() override;

    VelaDBKeyLookup *competencia() const { return m_competencia; }
    VelaDBKeyLookup *nivel() const { return m_nivel; }
    VelaDBFecha *fecha() const { return m_fecha; }
    VelaDBEdit *comentario() const { return m_comentario; }
    VelaDBTextBox *revision() const { return m_revision; }
    VelaDBTextBox *usuario() const { return m_usuario; }

    // The levels offered are those of the competency the row names (its code quoted).
    void filtraNiveles();

protected:
    EditHisCompetenciaBase(DmRecursos &dm, const char *nombre, const char *caption, const char *etiquetaNivel,
                           const char *campoFecha, const char *campoComentario, QWidget *parent);
    virtual VelaClientDataSet &historia() const = 0;
    void conectaDatos() override;

    DmRecursos &m_dm;

private:
    QString m_campoFecha;
    QString m_campoComentario;
    VelaDBKeyLookup *m_competencia;
    VelaDBKeyLookup *m_nivel;
    VelaDBFecha *m_fecha;
    VelaDBEdit *m_comentario;
    VelaDBTextBox *m_revision;
    VelaDBTextBox *m_usuario;
};

// "Competencia del Empleado": a competency the employee holds and its level.
class EditHisCompetencia final : public EditHisCompetenciaBase
{
    Q_OBJECT
public:
    explicit EditHisCompetencia(DmRecursos &dm, QWidget *parent = nullptr);

protected:
    VelaClientDataSet &historia() const override;
};

// "Evaluación de Competencia": the level the employee reached in an evaluation and when.
class EditHisEvaluaComp final : public EditHisCompetenciaBase
{
    Q_OBJECT
public:
    explicit EditHisEvaluaComp(DmRecursos &dm, QWidget *parent = nullptr);

protected:
    VelaClientDataSet &historia() const override;
};

} // namespace cardo
