-- What the course and teacher dialogs keep beyond the first training tables: the course's linked
-- document and STPS subject area, a note on each revision, and the teacher's picture (JPEG, or the
-- marker "D" once cleared) with his STPS training-agent type and registration.

ALTER TABLE CURSO ADD COLUMN CU_DOCUM VARCHAR(255);
ALTER TABLE CURSO ADD COLUMN AT_CODIGO VARCHAR(6);
ALTER TABLE CUR_REV ADD COLUMN CH_OBSERVA VARCHAR(255);
ALTER TABLE MAESTRO ADD COLUMN MA_IMAGEN BLOB;
ALTER TABLE MAESTRO ADD COLUMN MA_TAGENTE SMALLINT DEFAULT 0;
ALTER TABLE MAESTRO ADD COLUMN MA_NAGENTE VARCHAR(30);
