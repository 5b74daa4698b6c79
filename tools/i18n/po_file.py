"""Reading and writing the entries of gettext's .po and .pot files, as the i18n tools need them."""
import re

_KEYWORD = re.compile(r'^(msgctxt|msgid|msgid_plural|msgstr(?:\[\d+\])?)\s+(".*")$')
_ESCAPES = {'n': '\n', 't': '\t', 'r': '\r', '"': '"', '\\': '\\', 'a': '\a', 'b': '\b', 'f': '\f', 'v': '\v'}


def unquote(s):
    """The text of a quoted .po string ("a\\n\\"b\\"" -> a, newline, "b")."""
    body, out, i = s[1:-1], [], 0
    while i < len(body):
        c = body[i]
        if c == '\\' and i + 1 < len(body):
            out.append(_ESCAPES.get(body[i + 1], body[i + 1]))
            i += 2
        else:
            out.append(c)
            i += 1
    return ''.join(out)


def quote(text):
    return '"' + text.replace('\\', '\\\\').replace('"', '\\"').replace('\n', '\\n').replace('\t', '\\t') + '"'


def entries(path):
    """Each entry as a dict of its keywords (msgctxt, msgid, msgid_plural, msgstr, msgstr[N]), with
    'comments' (its # lines) and 'fuzzy' when flagged so. The header is the entry whose msgid is ''."""
    result, entry, keyword = [], {}, None

    def close():
        if 'msgid' in entry:
            result.append(entry)

    for line in path.read_text(encoding='utf-8').splitlines() + ['']:
        stripped = line.strip()
        if not stripped:
            close()
            entry, keyword = {}, None
            continue
        if stripped.startswith('#'):
            if stripped.startswith('#,') and 'fuzzy' in stripped:
                entry['fuzzy'] = True
            entry.setdefault('comments', []).append(stripped)
            continue
        m = _KEYWORD.match(stripped)
        if m:
            keyword = m.group(1)
            # An entry written right after the last one, without the blank line between.
            if keyword in ('msgctxt', 'msgid') and any(k.startswith('msgstr') for k in entry):
                close()
                entry = {}
            entry[keyword] = unquote(m.group(2))
        elif stripped.startswith('"') and keyword:
            entry[keyword] += unquote(stripped)
    return result
