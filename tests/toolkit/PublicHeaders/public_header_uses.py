#!/usr/bin/env python3
"""Writes a client of libLumora that includes every public header of the
toolkit (every .h under the include root but the private <Name>_p.h) and
uses everything they declare that the library must define: every function,
member function, constructor, destructor and static data member declared
there without a definition in view, by the symbol a call or an address
would name. Linked against the library as the run command builds it, it
fails on each declaration the library does not export. A template (and all
of a class template) a client may use must be defined in the headers: the
script fails on each that is not.

The headers are read by clang's own parser (libclang, through ctypes), so
that every declaration, also those a macro such as Q_OBJECT writes, counts.

public_header_uses.py --libclang LIB --resource-dir DIR --root DIR
    HEADERS.cpp USES.cpp -- COMPILER FLAGS...
"""

import argparse
import ctypes
import os
import sys

# clang-c/Index.h
STRUCT_DECL, UNION_DECL, CLASS_DECL = 2, 3, 4
FUNCTION_DECL, VAR_DECL = 8, 9
CXX_METHOD, NAMESPACE, LINKAGE_SPEC = 21, 22, 23
CONSTRUCTOR, DESTRUCTOR, CONVERSION_FUNCTION = 24, 25, 26
FUNCTION_TEMPLATE, CLASS_TEMPLATE, CLASS_TEMPLATE_PARTIAL_SPECIALIZATION = 30, 31, 32
FRIEND_DECL = 603
TEMPLATES = {FUNCTION_TEMPLATE, CLASS_TEMPLATE, CLASS_TEMPLATE_PARTIAL_SPECIALIZATION}
PRIVATE = 3
FUNCTIONS = {FUNCTION_DECL, CXX_METHOD, CONSTRUCTOR, DESTRUCTOR, CONVERSION_FUNCTION}
SCOPES = {STRUCT_DECL, UNION_DECL, CLASS_DECL, NAMESPACE, LINKAGE_SPEC, FRIEND_DECL}
VISIBILITY_HIDDEN = 1
NOT_AVAILABLE = 2
SEVERITY_ERROR = 3
VISIT_CONTINUE = 1


class String(ctypes.Structure):
    _fields_ = [("data", ctypes.c_void_p), ("flags", ctypes.c_uint)]


class Cursor(ctypes.Structure):
    _fields_ = [("kind", ctypes.c_int), ("xdata", ctypes.c_int), ("data", ctypes.c_void_p * 3)]


class Location(ctypes.Structure):
    _fields_ = [("ptr", ctypes.c_void_p * 2), ("int_data", ctypes.c_uint)]


Visitor = ctypes.CFUNCTYPE(ctypes.c_int, Cursor, Cursor, ctypes.c_void_p)


def load(path):
    lib = ctypes.CDLL(path)
    signatures = {
        "clang_createIndex": (ctypes.c_void_p, [ctypes.c_int, ctypes.c_int]),
        "clang_parseTranslationUnit": (ctypes.c_void_p, [ctypes.c_void_p, ctypes.c_char_p,
                                                         ctypes.POINTER(ctypes.c_char_p), ctypes.c_int,
                                                         ctypes.c_void_p, ctypes.c_uint, ctypes.c_uint]),
        "clang_getNumDiagnostics": (ctypes.c_uint, [ctypes.c_void_p]),
        "clang_getDiagnostic": (ctypes.c_void_p, [ctypes.c_void_p, ctypes.c_uint]),
        "clang_getDiagnosticSeverity": (ctypes.c_int, [ctypes.c_void_p]),
        "clang_formatDiagnostic": (String, [ctypes.c_void_p, ctypes.c_uint]),
        "clang_getTranslationUnitCursor": (Cursor, [ctypes.c_void_p]),
        "clang_visitChildren": (ctypes.c_uint, [Cursor, Visitor, ctypes.c_void_p]),
        "clang_getCursorLocation": (Location, [Cursor]),
        "clang_getExpansionLocation": (None, [Location, ctypes.POINTER(ctypes.c_void_p),
                                              ctypes.POINTER(ctypes.c_uint), ctypes.POINTER(ctypes.c_uint),
                                              ctypes.POINTER(ctypes.c_uint)]),
        "clang_getFileName": (String, [ctypes.c_void_p]),
        "clang_getCString": (ctypes.c_char_p, [String]),
        "clang_disposeString": (None, [String]),
        "clang_isCursorDefinition": (ctypes.c_uint, [Cursor]),
        "clang_getCursorDefinition": (Cursor, [Cursor]),
        "clang_Cursor_isNull": (ctypes.c_int, [Cursor]),
        "clang_Cursor_getMangling": (String, [Cursor]),
        "clang_CXXMethod_isPureVirtual": (ctypes.c_uint, [Cursor]),
        "clang_CXXMethod_isDefaulted": (ctypes.c_uint, [Cursor]),
        "clang_getCursorAvailability": (ctypes.c_int, [Cursor]),
        "clang_getCursorVisibility": (ctypes.c_int, [Cursor]),
        "clang_getCursorDisplayName": (String, [Cursor]),
        "clang_getCXXAccessSpecifier": (ctypes.c_int, [Cursor]),
    }
    for name, (result, arguments) in signatures.items():
        function = getattr(lib, name)
        function.restype = result
        function.argtypes = arguments
    return lib


def text(lib, string):
    value = lib.clang_getCString(string)
    lib.clang_disposeString(string)
    return value.decode() if value else ""


def public_headers(root):
    found = []
    for folder, _, files in os.walk(root):
        for name in files:
            if name.endswith(".h") and not name.endswith("_p.h"):
                found.append(os.path.relpath(os.path.join(folder, name), root))
    return sorted(found)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--libclang", required=True)
    parser.add_argument("--resource-dir", required=True)
    parser.add_argument("--root", required=True)
    parser.add_argument("headers", help="the source to write that includes every public header")
    parser.add_argument("uses", help="the source to write that uses what they declare")
    parser.add_argument("flags", nargs=argparse.REMAINDER)
    args = parser.parse_args()
    flags = [flag for flag in args.flags if flag != "--"]

    root = os.path.realpath(args.root)
    headers = public_headers(root)
    generated = "// Generated by tests/toolkit/PublicHeaders/public_header_uses.py from the public headers: do not edit.\n"
    with open(args.headers, "w") as out:
        out.write(generated)
        out.writelines('#include "%s"\n' % header for header in headers)

    lib = load(args.libclang)
    index = lib.clang_createIndex(0, 0)
    argv = ["-xc++", "-resource-dir", args.resource_dir] + flags
    c_argv = (ctypes.c_char_p * len(argv))(*[a.encode() for a in argv])
    unit = lib.clang_parseTranslationUnit(index, args.headers.encode(), c_argv, len(argv), None, 0, 0)
    if not unit:
        sys.exit("public_header_uses: clang could not parse " + args.headers)
    errors = []
    for i in range(lib.clang_getNumDiagnostics(unit)):
        diagnostic = lib.clang_getDiagnostic(unit, i)
        if lib.clang_getDiagnosticSeverity(diagnostic) >= SEVERITY_ERROR:
            errors.append(text(lib, lib.clang_formatDiagnostic(diagnostic, 0)))
    if errors:
        sys.exit("public_header_uses: the public headers do not compile:\n" + "\n".join(errors))

    public = {os.path.join(root, header) for header in headers}
    uses = {}  # symbol -> (is a function, where, what)

    def where(cursor):
        file, line = ctypes.c_void_p(), ctypes.c_uint()
        lib.clang_getExpansionLocation(lib.clang_getCursorLocation(cursor), ctypes.byref(file), ctypes.byref(line),
                                       None, None)
        if not file.value:
            return None, 0
        return os.path.realpath(text(lib, lib.clang_getFileName(file))), line.value

    def needs_library(cursor):
        if lib.clang_isCursorDefinition(cursor) or not lib.clang_Cursor_isNull(lib.clang_getCursorDefinition(cursor)):
            return False
        # Deleted, defaulted where declared (the compiler writes it for the client) or pure.
        if lib.clang_getCursorAvailability(cursor) == NOT_AVAILABLE or lib.clang_CXXMethod_isDefaulted(cursor):
            return False
        if cursor.kind == CXX_METHOD and lib.clang_CXXMethod_isPureVirtual(cursor):
            return False
        # What a header hides on purpose (Q_OBJECT's qt_static_metacall) no client can name.
        return lib.clang_getCursorVisibility(cursor) != VISIBILITY_HIDDEN

    def visit(cursor, parent, data):
        path, line = where(cursor)
        if path not in public:
            return VISIT_CONTINUE
        if cursor.kind in SCOPES:
            lib.clang_visitChildren(cursor, visitor, None)
        elif cursor.kind in FUNCTIONS or cursor.kind == VAR_DECL:
            if needs_library(cursor):
                symbol = text(lib, lib.clang_Cursor_getMangling(cursor))
                what = text(lib, lib.clang_getCursorDisplayName(cursor))
                uses.setdefault(symbol, (cursor.kind in FUNCTIONS, "%s:%d" % (os.path.relpath(path, root), line), what))
        return VISIT_CONTINUE

    # A template, and everything inside a class template, is compiled where a
    # client uses it: what a client may call must be defined in the headers.
    undefined_templates = []

    def visit_template(cursor, parent, data):
        path, line = where(cursor)
        if path not in public:
            return VISIT_CONTINUE
        if cursor.kind in SCOPES or cursor.kind in TEMPLATES:
            if lib.clang_getCXXAccessSpecifier(cursor) != PRIVATE:
                lib.clang_visitChildren(cursor, template_visitor, None)
        if (cursor.kind in FUNCTIONS or cursor.kind == FUNCTION_TEMPLATE) and needs_library(cursor) \
                and lib.clang_getCXXAccessSpecifier(cursor) != PRIVATE:
            undefined_templates.append("%s:%d: %s" % (os.path.relpath(path, root), line,
                                                      text(lib, lib.clang_getCursorDisplayName(cursor))))
        return VISIT_CONTINUE

    def visit_any(cursor, parent, data):
        if cursor.kind in TEMPLATES:
            return visit_template(cursor, parent, data)
        return visit(cursor, parent, data)

    visitor = Visitor(visit_any)
    template_visitor = Visitor(visit_template)
    lib.clang_visitChildren(lib.clang_getTranslationUnitCursor(unit), visitor, None)
    if undefined_templates:
        sys.exit("public_header_uses: templates a client may use are declared without a definition:\n"
                 + "\n".join(undefined_templates))

    with open(args.uses, "w") as out:
        out.write(generated)
        out.write("// Each declaration of the public headers that the library must define, by its symbol.\n")
        names = []
        for number, (symbol, (function, place, what)) in enumerate(sorted(uses.items(), key=lambda u: u[1][1:])):
            name = "use%d" % number
            names.append(name)
            out.write("// %s %s\n" % (place, what))
            if function:
                out.write('void %s() __asm__("%s");\n' % (name, symbol))
            else:
                out.write('extern char %s __asm__("%s");\n' % (name, symbol))
        out.write("\nextern void* const publicHeaderUses[];\nvoid* const publicHeaderUses[] = {\n")
        out.writelines("    reinterpret_cast<void*>(&%s),\n" % name for name in names)
        out.write("};\nextern const int publicHeaderUseCount;\nconst int publicHeaderUseCount = %d;\n" % len(names))
    print("public_header_uses: %d public headers, %d declarations the library defines" % (len(headers), len(uses)))


if __name__ == "__main__":
    main()
