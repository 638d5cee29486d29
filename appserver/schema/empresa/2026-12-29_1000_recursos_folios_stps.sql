-- The control number of each course record for the labour ministry's training declaration,
-- assigned by numbering the records of a period (0: not numbered yet).

ALTER TABLE KARCURSO ADD COLUMN KC_FOLIO INTEGER DEFAULT 0;
