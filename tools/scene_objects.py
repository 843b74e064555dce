"""The scene-file object builders the content generators share."""


def r3(v):
    """A vector rounded to millimetres, as the scene files store it."""
    return [round(float(x), 3) for x in v]


def obj(name, pos=None, rot=None, scale=None, comps=None, children=None, tag=None, active=None,
        layer=None, prefab=None, keep_defaults=False):
    """A scene object. A zero position or rotation and a unit scale are left out, since they
    are what the loader assumes, unless `keep_defaults` writes every transform value given."""
    o = {"name": name}
    if prefab:
        o["prefab"] = prefab
    if tag:
        o["tag"] = tag
    if layer is not None:
        o["layer"] = layer
    if active is False:
        o["active"] = False
    if pos is not None and (keep_defaults or any(abs(x) > 1e-9 for x in pos)):
        o["position"] = r3(pos)
    if rot is not None and (keep_defaults or any(abs(x) > 1e-9 for x in rot)):
        o["rotation"] = r3(rot)
    if scale is not None and (keep_defaults or any(abs(x - 1) > 1e-9 for x in scale)):
        o["scale"] = r3(scale)
    if comps:
        o["components"] = comps
    if children:
        o["children"] = children
    return o
