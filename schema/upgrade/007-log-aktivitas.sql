-- A change of number logs both numbers: "Ganti Kode <old> -> <new>".
ALTER TABLE qoSYLogTrans MODIFY COLUMN Activity VARCHAR(255) NOT NULL DEFAULT '';
